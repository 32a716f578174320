/*
 * Turns the bytes or pasted text of an import into JSON rows keyed by field. decodeText gives the
 * text, readRows has countRows count it before parseDelimited builds a table, and tableToRows and
 * ignoredColumns then split the columns into those sent and those left out. The counting, sending
 * and reporting steps all find their columns through mapHeaders, so they agree on which column is
 * which. Titles and words are compared only in the form norm gives. Beyond tables and expressions
 * built on first use, no state is kept between calls.
 */
#include "velmora_restaurant/stock/domain/inventory_import.h"

#include "velmora_foundation/core/text/csv_text.h"
#include "velmora_restaurant/stock/domain/delimited_reader.h"

#include <QChar>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

namespace velmora {

namespace inventory_import {

using Words = QList<std::pair<QString, QStringList>>;

// Column titles that name each field, as people write them in the three languages.
const Words kHeaderAliases{
    {"name", {"name", "nom", "designation", "الاسم", "اسم", "المادة", "الصنف", "المنتج"}},
    {"kind", {"kind", "type", "النوع", "نوع"}},
    {"unit", {"unit", "unite", "الوحدة", "وحدة", "وحدة الاستعمال"}},
    {"purchaseUnit", {"purchase unit", "purchaseunit", "unite achat", "وحدة الشراء"}},
    {"purchaseFactor",
     {"purchase factor", "purchasefactor", "factor", "conversion", "المعامل", "معامل", "معامل التحويل", "عدد الوحدات"}},
    {"minQty", {"min qty", "minqty", "min", "seuil", "الحد الأدنى", "حد أدنى"}},
    {"barcode", {"barcode", "code barres", "code barre", "ean", "الباركود", "باركود"}},
    {"price", {"price", "prix", "prix achat", "السعر", "سعر", "سعر الشراء", "سعر الوحدة"}},
    {"openingQty",
     {"opening qty", "openingqty", "stock", "quantity", "qty", "quantite", "الكمية", "كمية", "المخزون", "الرصيد"}},
};

// Only the base units: "kg" or "l" go to the platform as typed, which says what it makes of them.
const Words kUnitWords{
    {"g", {"g", "gr", "gramme", "غ", "غرام", "جرام"}},
    {"ml", {"ml", "مل", "millilitre"}},
    {"pc", {"pc", "pcs", "piece", "pièce", "unité", "قطعة", "قطعه"}},
};

const Words kKindWords{
    {"RESOLD", {"resold", "revendu", "معاد بيعه", "مباع"}},
    {"RAW", {"raw", "matiere premiere", "matières premières", "مواد اوليه", "اوليه", "أولية", "مادة أولية"}},
    {"CONSUMABLE", {"consumable", "consommable", "consommables", "مستهلكات", "مستهلكه", "مستهلكة"}},
    {"PREPARED", {"prepared", "prepare", "préparé", "محضر", "محضره", "محضّرة", "وجبات محضره"}},
};

// Keys go through norm just as the typed text does, so "prepare" and "préparé" meet on one key. If
// two codes shared a normalised spelling, the later one would win.
QHash<QString, QString> lookup(const Words& words)
{
    QHash<QString, QString> map;
    for (const auto& [code, spellings] : words) {
        for (const QString& spelling : spellings)
            map.insert(InventoryImport::norm(spelling), code);
    }
    return map;
}

const QHash<QString, QString>& headerAliases()
{
    // Built on the first call rather than at load; the language makes that first build happen once
    // even when readRows runs on several threads.
    static const QHash<QString, QString> map = lookup(kHeaderAliases);
    return map;
}

const QHash<QString, QString>& unitMap()
{
    static const QHash<QString, QString> map = lookup(kUnitWords);
    return map;
}

const QHash<QString, QString>& kindMap()
{
    static const QHash<QString, QString> map = lookup(kKindWords);
    return map;
}

// Expects a code point that norm has already lower-cased, which is why no capitals are listed.
// Folding ta marbuta to ha lets "مستهلكة" and "مستهلكه" match.
char32_t folded(char32_t c)
{
    switch (c) {
    case U'é':
    case U'è':
    case U'ê':
    case U'ë':
        return U'e';
    case U'à':
    case U'â':
        return U'a';
    case U'ç':
        return U'c';
    case U'ô':
    case U'ö':
        return U'o';
    case U'î':
    case U'ï':
        return U'i';
    case 0x0623: // alef with hamza above
    case 0x0625: // alef with hamza below
    case 0x0622: // alef with madda
        return 0x0627;
    case 0x0629: // ta marbuta
        return 0x0647;
    default:
        return c;
    }
}

// These four characters must stay the same as those in the expression of oneLine, which returns a
// cell unchanged when none of them is found here.
bool breaksLine(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029);
}

// The text of `bytes` in `encoding`, none when a sequence is malformed or a NUL comes out (binary
// data read as text).
std::optional<QString> decoded(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    // Stateless makes a sequence cut off at the end count as an error; otherwise the decoder would
    // hold it back for a next call that never comes.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    // The conversion runs when the result becomes a QString, so hasError means something only
    // after this line; with auto it would be asked too early.
    const QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.contains(QChar(0)))
        return std::nullopt;
    return text;
}

} // namespace inventory_import

std::optional<QString> InventoryImport::decodeText(const QByteArray& bytes)
{
    using inventory_import::decoded;
    const QByteArrayView view(bytes);
    // A byte-order mark settles the encoding and is cut off before decoding. UTF-16 units take two
    // bytes, so an odd size means half a unit and is refused.
    if (view.startsWith("\xFF\xFE"))
        return view.size() % 2 ? std::nullopt : decoded(view.sliced(2), QStringConverter::Utf16LE);
    if (view.startsWith("\xFE\xFF"))
        return view.size() % 2 ? std::nullopt : decoded(view.sliced(2), QStringConverter::Utf16BE);
    if (view.startsWith("\xEF\xBB\xBF"))
        return decoded(view.sliced(3), QStringConverter::Utf8);
    // Text never holds a NUL in UTF-8; in UTF-16 every Latin letter, digit, separator and line end
    // has one, in its high byte: the second of each pair in little endian, the first in big endian.
    // Only that pattern makes a file UTF-16: many NULs, nearly all on one side of the pairs. A stray
    // NUL or two in a UTF-8 file is not it (read as UTF-16 that file would turn into CJK signs).
    const QByteArrayView sample = view.first(std::min<qsizetype>(view.size(), 4096) & ~qsizetype(1));
    qsizetype evenNuls = 0;
    qsizetype oddNuls = 0;
    for (qsizetype i = 0; i < sample.size(); ++i) {
        if (sample[i] == '\0')
            ++(i % 2 ? oddNuls : evenNuls);
    }
    // In a full sample of 4096 bytes there are 2048 pairs: fewer than 128 NULs on the fuller side
    // means UTF-8, and so do 1600 on one side with more than 200 on the other.
    const qsizetype pairs = sample.size() / 2;
    const qsizetype highSide = std::max(evenNuls, oddNuls);
    const qsizetype lowSide = std::min(evenNuls, oddNuls);
    if (highSide * 16 < pairs || lowSide * 8 > highSide)
        return decoded(view, QStringConverter::Utf8);
    if (view.size() % 2)
        return std::nullopt;
    // "A" is 41 00 in little endian, which puts the NUL at an odd position, and 00 41 in big
    // endian.
    return decoded(view, oddNuls > evenNuls ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
}

QString InventoryImport::oneLine(const QString& cell)
{
    if (std::none_of(cell.cbegin(), cell.cend(), inventory_import::breaksLine))
        return cell;
    // The blanks on both sides belong to the match, so "Tomato \r\n paste" becomes "Tomato paste"
    // and a CR LF pair gives one blank, not two.
    static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n\\x{2028}\\x{2029}]\\s*"));
    return QString(cell).replace(breaks, QStringLiteral(" "));
}

QString InventoryImport::unitCode(const QString& text)
{
    return inventory_import::unitMap().value(norm(text), text);
}

// tableToRows passes just these fields through numberText; a numeric field missing here would be
// sent with its grouping blanks and Arabic digits.
const QStringList& InventoryImport::numberFields()
{
    static const QStringList all{"purchaseFactor", "minQty", "price", "openingQty"};
    return all;
}

QString InventoryImport::numberText(const QString& typed)
{
    QString digits;
    digits.reserve(typed.size());
    for (const QChar c : typed.trimmed()) {
        if (c.category() == QChar::Number_DecimalDigit)
            digits.append(QChar(u'0' + c.digitValue()));
        else if (c == QChar(0x066B)) // Arabic decimal separator
            digits.append(u',');
        else
            digits.append(c);
    }
    // Thousands grouped only in threes, so that two numbers side by side are never read as one.
    static const QRegularExpression number(
        QStringLiteral("^(\\d{1,3}(?:[ \\x{00A0}\\x{202F}\\x{066C}]\\d{3})+|\\d+)([.,]\\d+)?$"));
    // "1 250,5" splits into "1 250" and ",5" and gives "1250,5". "12 50" does not match, as a
    // group needs three digits, and comes back exactly as typed, without the digit changes made
    // above.
    const QRegularExpressionMatch match = number.match(digits);
    if (!match.hasMatch())
        return typed;
    static const QRegularExpression grouping(QStringLiteral("[ \\x{00A0}\\x{202F}\\x{066C}]"));
    return match.captured(1).remove(grouping) + match.captured(2);
}

bool InventoryImport::hasNameColumn(const QStringList& header)
{
    const QList<std::pair<QString, int>> headers = mapHeaders(header);
    return std::any_of(headers.cbegin(), headers.cend(), [](const auto& h) { return h.first == u"name"; });
}

const QStringList& InventoryImport::fields()
{
    static const QStringList all{"name",   "kind",    "unit",  "purchaseUnit", "purchaseFactor",
                                 "minQty", "barcode", "price", "openingQty"};
    return all;
}

QByteArray InventoryImport::templateBytes()
{
    // The titles are the field codes themselves, and each is among its own aliases once norm has
    // lower-cased it, so a filled-in template maps back to the same fields. A new field needs an
    // alias of its own name too.
    return CsvText::file(CsvText::line(fields()));
}

QString InventoryImport::norm(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Works on whole code points, so a letter outside the basic plane is not split into two
    // surrogates that the letter test would drop.
    for (char32_t c : text.toLower().toUcs4()) {
        c = inventory_import::folded(c);
        if (c == 0x0651) // shadda
            continue;
        // Blanks, punctuation and combining marks fall out here: "Min. Qty" gives "minqty", and an
        // "e" followed by a separate accent mark gives plain "e", like "é".
        if (QChar::isLetterOrNumber(c))
            out.append(QString::fromUcs4(&c, 1));
    }
    return out;
}

ImportTable InventoryImport::parseDelimited(const QString& text)
{
    ImportTable table;
    // countRows reads through the same DelimitedReader, which keeps its idea of a row equal to the
    // one used here.
    DelimitedReader reader(text);
    while (std::optional<QStringList> row = reader.next())
        table.append(std::move(*row));
    return table;
}

std::optional<qsizetype> InventoryImport::countRows(const QString& text, qsizetype limit)
{
    DelimitedReader reader(text);
    const std::optional<QStringList> header = reader.next();
    if (!header)
        return std::nullopt;
    if (!hasNameColumn(*header))
        return std::nullopt;
    const QList<std::pair<QString, int>> headers = mapHeaders(*header);
    qsizetype count = 0;
    bool anyRow = false;
    // Stops as soon as the count passes the limit: with a limit of 500 the highest answer is 501,
    // which means "too many" and not the real total.
    while (count <= limit) {
        const std::optional<QStringList> row = reader.next();
        if (!row)
            break;
        anyRow = true;
        // The cells are trimmed: a row is sent when a mapped one holds anything.
        if (std::any_of(headers.cbegin(), headers.cend(),
                        [&row](const auto& h) { return h.second < row->size() && !row->at(h.second).isEmpty(); }))
            ++count;
    }
    // No row under the titles gives none, as in tableToRows; rows that hold nothing in a mapped
    // column give a count of zero instead.
    if (!anyRow)
        return std::nullopt;
    return count;
}

InventoryImport::Rows InventoryImport::readRows(const ImportTable& table, qsizetype maxRows)
{
    Rows read;
    read.rows = tableToRows(table);
    // A table that gives no rows at all is not too many: tooMany stays false and the ignored
    // columns are still listed, which lets a caller tell the two cases apart.
    read.tooMany = read.rows && read.rows->size() > maxRows;
    if (read.tooMany)
        read.rows.reset();
    else
        read.ignored = ignoredColumns(table);
    return read;
}

InventoryImport::Rows InventoryImport::readRows(const QString& text, qsizetype maxRows)
{
    // Counted first: a text of many thousand rows is refused without being held as a table.
    const std::optional<qsizetype> count = countRows(text, maxRows);
    if (count && *count > maxRows) {
        Rows refused;
        refused.tooMany = true;
        return refused;
    }
    // Also reached when the count is none, so that the columns of a text without a name column are
    // still reported.
    return readRows(parseDelimited(text), maxRows);
}

QList<std::pair<QString, int>> InventoryImport::mapHeaders(const QStringList& header)
{
    QList<std::pair<QString, int>> found;
    for (int column = 0; column < header.size(); ++column) {
        const QString field = inventory_import::headerAliases().value(norm(header.at(column)));
        if (field.isEmpty())
            continue;
        // With the titles "Stock" and "Qty", both openingQty, column 0 is kept and column 1 is
        // left for ignoredColumns to report.
        const bool known =
            std::any_of(found.cbegin(), found.cend(), [&field](const auto& taken) { return taken.first == field; });
        if (!known)
            found.append({field, column});
    }
    return found;
}

std::optional<QList<QJsonObject>> InventoryImport::tableToRows(const ImportTable& table)
{
    if (table.size() < 2)
        return std::nullopt;
    if (!hasNameColumn(table.first()))
        return std::nullopt;
    const QList<std::pair<QString, int>> headers = mapHeaders(table.first());
    QList<QJsonObject> rows;
    for (qsizetype r = 1; r < table.size(); ++r) {
        const QStringList& cells = table.at(r);
        QJsonObject row;
        for (const auto& [field, column] : headers) {
            // Rows may be shorter than the header; a cell that is not there counts as empty. An
            // empty cell adds no key, so a field missing from the row means that nothing was
            // given.
            QString value = column < cells.size() ? oneLine(cells.at(column).trimmed()) : QString();
            if (value.isEmpty())
                continue;
            if (field == u"kind")
                value = inventory_import::kindMap().value(norm(value), value);
            else if (field == u"unit")
                value = unitCode(value);
            else if (numberFields().contains(field))
                value = numberText(value);
            row.insert(field, value);
        }
        // Dropping a row shifts the ones after it, so a position among the sent rows is not a
        // position in the table.
        if (!row.isEmpty())
            rows.append(row);
    }
    return rows;
}

QList<std::pair<int, QString>> InventoryImport::ignoredColumns(const ImportTable& table)
{
    QList<std::pair<int, QString>> ignored;
    // The header is read below and the search for values starts at the second row, so both need at
    // least one row.
    if (table.isEmpty())
        return ignored;
    const QStringList& header = table.first();
    const QList<std::pair<QString, int>> taken = mapHeaders(header);
    // A data row may be wider than the header: with three titles and a value in the fifth cell of
    // some row, column 4 is reported with an empty title.
    qsizetype width = header.size();
    for (const QStringList& row : table)
        width = std::max(width, row.size());
    for (int column = 0; column < width; ++column) {
        if (std::any_of(taken.cbegin(), taken.cend(), [column](const auto& field) { return field.second == column; }))
            continue;
        const QString title = column < header.size() ? oneLine(header.at(column).trimmed()) : QString();
        const bool holdsValue = std::any_of(table.cbegin() + 1, table.cend(), [column](const QStringList& row) {
            return column < row.size() && !row.at(column).trimmed().isEmpty();
        });
        if (!title.isEmpty() || holdsValue)
            ignored.append({column, title});
    }
    return ignored;
}

QString InventoryImport::tableText(const ImportTable& table)
{
    QStringList lines;
    lines.reserve(table.size());
    for (const QStringList& row : table) {
        QStringList cells;
        cells.reserve(row.size());
        // A tab or line break left inside a cell would read as the start of another cell or row.
        for (const QString& cell : row)
            cells.append(oneLine(cell).replace(u'\t', u' '));
        lines.append(cells.join(u'\t'));
    }
    return lines.join(u'\n');
}

} // namespace velmora
