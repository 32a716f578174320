#include "velmora_restaurant/stock/domain/xlsx_table.h"

#include <QBuffer>
#include <QMap>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <limits>
#include <memory>

namespace velmora {

namespace xlsx_reading {

// One part of the archive, inflated a chunk at a time and decoded as UTF-8 (malformed sequences
// replaced), never beyond maxXlsxPartBytes of output.
class Part
{
public:
    Part(QuaZip& zip, const QString& name)
    {
        // Inflating is many times faster than parsing XML: a part that comes out too big is
        // refused at that speed, before any of it is parsed.
        const Size size = measure(zip, name);
        m_tooLarge = size == Size::tooLarge;
        if (size != Size::fits || !zip.setCurrentFile(name, QuaZip::csSensitive))
            return;
        m_file = std::make_unique<QuaZipFile>(&zip);
        m_open = m_file->open(QIODevice::ReadOnly);
    }

    bool open() const { return m_open; }
    // The part unpacks to more than maxXlsxPartBytes: it was not read.
    bool tooLarge() const { return m_tooLarge; }
    bool failed() const { return m_failed; }
    bool atEnd() const { return m_done; }

    // The next piece of text, or an empty text once the part is over or failed.
    QString chunk()
    {
        if (m_done || !m_open)
            return {};
        char buffer[64 * 1024];
        const qint64 read = m_file->read(buffer, sizeof buffer);
        if (read < 0) {
            m_failed = true;
            m_done = true;
            return {};
        }
        if (read == 0) {
            m_done = true;
            return m_decoder.decode(QByteArrayView());
        }
        m_produced += read;
        if (m_produced > maxXlsxPartBytes) {
            m_failed = true;
            m_done = true;
            return {};
        }
        return m_decoder.decode(QByteArrayView(buffer, read));
    }

private:
    enum class Size { fits, tooLarge, unreadable };

    static Size measure(QuaZip& zip, const QString& name)
    {
        if (!zip.setCurrentFile(name, QuaZip::csSensitive))
            return Size::unreadable;
        // A part that says it unpacks larger is refused without inflating any of it; what one that
        // says less gives is counted as it comes out.
        QuaZipFileInfo64 info;
        if (zip.getCurrentFileInfo(&info) && info.uncompressedSize > quint64(maxXlsxPartBytes))
            return Size::tooLarge;
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly))
            return Size::unreadable;
        char buffer[64 * 1024];
        qint64 produced = 0;
        for (;;) {
            const qint64 read = file.read(buffer, sizeof buffer);
            if (read < 0)
                return Size::unreadable;
            if (read == 0)
                return Size::fits;
            produced += read;
            if (produced > maxXlsxPartBytes)
                return Size::tooLarge;
        }
    }

    std::unique_ptr<QuaZipFile> m_file;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    qint64 m_produced{0};
    bool m_open{false};
    bool m_tooLarge{false};
    bool m_failed{false};
    bool m_done{false};
};

// An XML reader fed from a part as it asks for more. A DTD (and with it any entity declaration)
// is refused: a workbook never needs one.
class Feed
{
public:
    explicit Feed(Part& part) : m_part(part) {}

    QXmlStreamReader xml;

    // The next token; false at the end of the document or on any failure (then failed()).
    bool next()
    {
        for (;;) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::Invalid) {
                if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && !m_part.atEnd()) {
                    xml.addData(m_part.chunk());
                    continue;
                }
                m_failed = true;
                return false;
            }
            if (token == QXmlStreamReader::DTD) {
                m_failed = true;
                return false;
            }
            if (token == QXmlStreamReader::EndDocument)
                return false;
            return true;
        }
    }

    bool failed() const { return m_failed || m_part.failed(); }

private:
    Part& m_part;
    bool m_failed{false};
};

// The text of every `si` element: its `t` descendants' text, joined, trimmed once here (a cell's
// value is trimmed, and a string that many cells show is then kept once, not once per cell). More
// strings than maxXlsxSharedStrings, or one longer than a cell may hold: `refused` oversized, none;
// a part that unpacks beyond maxXlsxPartBytes: `refused` unpacksTooLarge, none.
std::optional<QStringList> sharedStrings(QuaZip& zip, const QStringList& names, XlsxTable& refused)
{
    const QString name = QStringLiteral("xl/sharedStrings.xml");
    if (!names.contains(name))
        return QStringList();
    Part part(zip, name);
    refused.unpacksTooLarge = part.tooLarge();
    if (!part.open())
        return std::nullopt;
    Feed feed(part);
    QStringList strings;
    int siDepth = 0; // depth inside the current si, 0 outside
    int tDepth = 0;  // depth inside a t of the current si
    QString text;
    while (feed.next()) {
        const auto token = feed.xml.tokenType();
        if (token == QXmlStreamReader::StartElement) {
            if (siDepth > 0) {
                ++siDepth;
                if (tDepth > 0 || feed.xml.name() == u"t")
                    ++tDepth;
            } else if (feed.xml.name() == u"si") {
                siDepth = 1;
                text.clear();
            }
        } else if (token == QXmlStreamReader::EndElement && siDepth > 0) {
            if (tDepth > 0)
                --tDepth;
            if (--siDepth == 0) {
                if (strings.size() >= maxXlsxSharedStrings) {
                    refused.oversized = true;
                    return std::nullopt;
                }
                strings.append(text.trimmed());
            }
        } else if (token == QXmlStreamReader::Characters && tDepth > 0) {
            if (text.size() + feed.xml.text().size() > maxXlsxTextChars) {
                refused.oversized = true;
                return std::nullopt;
            }
            text += feed.xml.text();
        }
    }
    if (feed.failed())
        return std::nullopt;
    return strings;
}

// One cell while it is read.
struct Cell
{
    int column{-1};
    QString type;
    int depth{0};  // depth inside the cell
    int vDepth{0}; // inside its first v child
    bool vSeen{false};
    QString v;
    int tDepth{0}; // inside a t descendant
    QString inlineText;

    QString value(const QStringList& shared) const
    {
        if (type == u"s") {
            bool number = false;
            const qlonglong index = v.trimmed().toLongLong(&number);
            return number && index >= 0 && index < shared.size() ? shared.at(qsizetype(index)) : QString();
        }
        if (type == u"inlineStr")
            return inlineText;
        return v;
    }
};

class SheetReader
{
public:
    SheetReader(Feed& feed, const QStringList& shared, qsizetype maxRows)
        : m_feed(feed), m_shared(shared), m_maxRows(maxRows)
    {
    }

    XlsxTable read()
    {
        while (!m_table.cut && !m_table.oversized && m_feed.next()) {
            switch (m_feed.xml.tokenType()) {
            case QXmlStreamReader::StartElement:
                start();
                break;
            case QXmlStreamReader::EndElement:
                end();
                break;
            case QXmlStreamReader::Characters:
                characters();
                break;
            default:
                break;
            }
        }
        return std::move(m_table);
    }

private:
    void start()
    {
        const QStringView name = m_feed.xml.name();
        if (m_cell) {
            ++m_cell->depth;
            if (m_cell->depth == 2 && name == u"v" && !m_cell->vSeen) {
                m_cell->vSeen = true;
                m_cell->vDepth = 1;
            } else if (m_cell->vDepth > 0) {
                ++m_cell->vDepth;
            }
            if (m_cell->tDepth > 0 || name == u"t")
                ++m_cell->tDepth;
            return;
        }
        if (m_rowDepth > 0) {
            ++m_rowDepth;
            if (m_rowDepth == 2 && name == u"c")
                startCell();
            return;
        }
        if (name == u"row") {
            m_rowDepth = 1;
            m_cells.clear();
            m_rowText = 0;
            m_previous = -1;
        }
    }

    void startCell()
    {
        m_cell = Cell{};
        m_cell->depth = 1;
        const QXmlStreamAttributes attributes = m_feed.xml.attributes();
        if (attributes.hasAttribute(QStringLiteral("r")))
            m_cell->column = xlsxColumn(attributes.value(QStringLiteral("r")));
        else
            m_cell->column = m_previous < maxXlsxColumn ? m_previous + 1 : -1;
        m_cell->type = attributes.value(QStringLiteral("t")).toString();
    }

    void end()
    {
        if (m_cell) {
            if (m_cell->vDepth > 0)
                --m_cell->vDepth;
            if (m_cell->tDepth > 0)
                --m_cell->tDepth;
            if (--m_cell->depth == 0) {
                // A cell beyond the last column, or with an unreadable reference, is lost; the
                // next one without a reference follows the one before it.
                if (m_cell->column >= 0) {
                    QString value = m_cell->value(m_shared).trimmed();
                    // The row's text so far, bounded before the row ends: one row may name a long
                    // string in thousands of cells.
                    m_rowText += value.size() - m_cells.value(m_cell->column).size();
                    if (m_textChars + m_rowText > maxXlsxTextChars)
                        m_table.oversized = true;
                    m_cells.insert(m_cell->column, std::move(value));
                    m_previous = m_cell->column;
                }
                m_cell.reset();
                --m_rowDepth;
            }
            return;
        }
        if (m_rowDepth > 0 && --m_rowDepth == 0)
            endRow();
    }

    void characters()
    {
        if (!m_cell)
            return;
        const QStringView text = m_feed.xml.text();
        if (m_cell->vDepth > 0)
            append(m_cell->v, text);
        if (m_cell->tDepth > 0)
            append(m_cell->inlineText, text);
    }

    void append(QString& to, QStringView text)
    {
        if (to.size() + text.size() > maxXlsxTextChars)
            m_table.oversized = true;
        else
            to += text;
    }

    void endRow()
    {
        // Empty cells after the last text add nothing a row needs.
        int last = -1;
        for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
            if (!it.value().isEmpty())
                last = it.key();
        }
        if (last < 0)
            return;
        if (m_table.rows.size() >= m_maxRows) {
            m_table.cut = true;
            return;
        }
        // Counted before the row is made: a row of the last column would be 16,384 cells.
        qint64 text = 0;
        for (auto it = m_cells.cbegin(); it != m_cells.cend() && it.key() <= last; ++it)
            text += it.value().size();
        m_cellCount += last + 1;
        m_textChars += text;
        if (m_cellCount > maxXlsxCells || m_textChars > maxXlsxTextChars) {
            m_table.oversized = true;
            return;
        }
        QStringList row(last + 1);
        for (auto it = m_cells.cbegin(); it != m_cells.cend() && it.key() <= last; ++it)
            row[it.key()] = it.value();
        m_table.rows.append(std::move(row));
    }

    Feed& m_feed;
    const QStringList& m_shared;
    qsizetype m_maxRows;
    XlsxTable m_table;
    qint64 m_cellCount{0};
    qint64 m_textChars{0};
    qint64 m_rowText{0};
    int m_rowDepth{0};
    QMap<int, QString> m_cells;
    int m_previous{-1};
    std::optional<Cell> m_cell;
};

// The worksheet with the lowest number, whatever the workbook's tab order.
QString firstSheet(const QStringList& names)
{
    static const QRegularExpression pattern(QStringLiteral("^xl/worksheets/sheet(\\d+)\\.xml$"));
    QString first;
    qulonglong lowest = 0;
    for (const QString& name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch())
            continue;
        bool ok = false;
        const qulonglong number = match.capturedView(1).toULongLong(&ok);
        // A number too long to read sorts after every readable one.
        const qulonglong key = ok ? number : std::numeric_limits<qulonglong>::max();
        if (first.isEmpty() || key < lowest) {
            first = name;
            lowest = key;
        }
    }
    return first;
}

} // namespace xlsx_reading

int xlsxColumn(QStringView reference)
{
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size(); ++i) {
        const QChar c = reference.at(i);
        if (c < u'A' || c > u'Z')
            break;
        column = column * 26 + (c.unicode() - u'A' + 1);
        if (column > maxXlsxColumn + 1)
            return -1;
    }
    return i == 0 ? -1 : column - 1;
}

std::optional<XlsxTable> xlsxToTable(const QByteArray& bytes, qsizetype maxRows)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip))
        return std::nullopt;
    const QStringList names = zip.getFileNameList();
    const QString sheet = xlsx_reading::firstSheet(names);
    if (sheet.isEmpty())
        return std::nullopt;
    XlsxTable refused;
    const std::optional<QStringList> shared = xlsx_reading::sharedStrings(zip, names, refused);
    if (refused.oversized || refused.unpacksTooLarge)
        return refused;
    if (!shared)
        return std::nullopt;
    xlsx_reading::Part part(zip, sheet);
    if (part.tooLarge()) {
        refused.unpacksTooLarge = true;
        return refused;
    }
    if (!part.open())
        return std::nullopt;
    xlsx_reading::Feed feed(part);
    XlsxTable table = xlsx_reading::SheetReader(feed, *shared, maxRows).read();
    if (table.oversized) {
        // Nothing of a sheet too big for an import is kept.
        table.rows.clear();
        return table;
    }
    if (!table.cut && feed.failed())
        return std::nullopt;
    return table;
}

} // namespace velmora
