#pragma once

// Workbooks made in a test: a zip archive of the given entries, and the small hostile workbooks
// whose sheet expands far beyond what an import takes.
#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QString>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>
#include <zlib.h>

#include <functional>
#include <utility>

namespace velmora::test {

using ZipWriter = std::function<void(QIODevice&)>;

// An archive of the given entries, each written by its writer (so that a huge entry is made a
// piece at a time); empty when it cannot be made.
inline QByteArray zipArchive(const QList<std::pair<QString, ZipWriter>>& entries)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        return {};
    for (const auto& [name, write] : entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
            return {};
        write(file);
        file.close();
    }
    zip.close();
    return bytes;
}

// An archive of one entry holding `mebibytes` mebibytes of letters, deflated one mebibyte at a time
// and stored as deflated, so that a gigabyte costs about a megabyte to make and nothing to check. Its
// header says it unpacks to `claimed` bytes, true or not. The `others` follow it, written as usual.
inline QByteArray deflatedArchive(const QString& name, qint64 mebibytes, qulonglong claimed,
                                  const QList<std::pair<QString, QByteArray>>& others = {})
{
    const QByteArray plain(1 << 20, 'a');
    // Each piece ends on a full flush: it refers to nothing before it, so pieces follow one another.
    const auto deflated = [](const QByteArray& input, int flush) {
        z_stream stream{};
        deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
        QByteArray out(int(deflateBound(&stream, uLong(input.size()))) + 64, '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
        stream.avail_in = uInt(input.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = uInt(out.size());
        deflate(&stream, flush);
        out.truncate(qsizetype(stream.total_out));
        deflateEnd(&stream);
        return out;
    };
    const QByteArray piece = deflated(plain, Z_FULL_FLUSH);
    const uLong pieceCrc = crc32(0, reinterpret_cast<const Bytef*>(plain.constData()), uInt(plain.size()));
    uLong crc = crc32(0, nullptr, 0);
    for (qint64 i = 0; i < mebibytes; ++i)
        crc = crc32_combine(crc, pieceCrc, plain.size());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        return {};
    QuaZipNewInfo info(name);
    info.uncompressedSize = claimed;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::WriteOnly, info, nullptr, quint32(crc), Z_DEFLATED, Z_BEST_COMPRESSION, true))
        return {};
    for (qint64 i = 0; i < mebibytes; ++i)
        file.write(piece);
    file.write(deflated(QByteArray(), Z_FINISH));
    file.close();
    for (const auto& [other, content] : others) {
        QuaZipFile next(&zip);
        if (!next.open(QIODevice::WriteOnly, QuaZipNewInfo(other)))
            return {};
        next.write(content);
        next.close();
    }
    zip.close();
    return bytes;
}

inline ZipWriter zipText(const QByteArray& content)
{
    return [content](QIODevice& device) { device.write(content); };
}

inline QByteArray worksheetXml(const QByteArray& rows)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
           "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
           rows + "</sheetData></worksheet>";
}

// A couple of kilobytes: one shared string of `length` letters (with blanks around it, as a
// careless paste leaves them) shown in two cells of each of `rows` rows under a "name" title.
inline QByteArray longStringWorkbook(int length = 20'000, int rows = 500)
{
    const QByteArray shared = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                              "<si><t>name</t></si><si><t xml:space=\"preserve\"> " +
                              QByteArray(length, 'x') + " </t></si></sst>";
    QByteArray cells = "<row><c t=\"s\"><v>0</v></c></row>";
    for (int r = 0; r < rows; ++r)
        cells += "<row><c t=\"s\"><v>1</v></c><c t=\"s\"><v>1</v></c></row>";
    return zipArchive(
        {{"xl/sharedStrings.xml", zipText(shared)}, {"xl/worksheets/sheet1.xml", zipText(worksheetXml(cells))}});
}

// A few kilobytes: `rows` rows under a "name" title, each with a name and a cell in the last
// column (XFD), so that every row runs to 16,384 cells.
inline QByteArray lastColumnWorkbook(int rows = 100)
{
    QByteArray cells = "<row><c r=\"A1\" t=\"inlineStr\"><is><t>name</t></is></c></row>";
    for (int r = 2; r <= rows + 1; ++r) {
        const QByteArray line = QByteArray::number(r);
        cells += "<row><c r=\"A" + line + "\" t=\"inlineStr\"><is><t>M" + line + "</t></is></c><c r=\"XFD" + line +
                 "\"><v>1</v></c></row>";
    }
    return zipArchive({{"xl/worksheets/sheet1.xml", zipText(worksheetXml(cells))}});
}

} // namespace velmora::test
