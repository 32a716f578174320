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
