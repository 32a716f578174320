#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace velmora {

// A table brought to the materials import: rows in source order, each a list of cell texts trimmed
// at both ends. Rows need not have the same number of cells.
using ImportTable = QList<QStringList>;

// Turns what a user brings to the materials import into rows the platform can judge: pasted text,
// CSV, TSV and text files (workbooks are read by xlsxToTable into the same table). Column titles
// are recognised in English, French and Arabic, and the kind and unit columns are translated to
// their codes; every other value goes to the platform as typed, which judges each row itself.
// Pure functions; the lookup tables are built once, on first use.
class InventoryImport
{
public:
    InventoryImport() = delete;

    // The fields a row may hold, in the template's order; also the keys of a row sent.
    static const QStringList& fields();

    // The file the import offers to fill in: a byte-order mark, the fields as titles, one LF.
    static constexpr const char* templateFileName = "materials-template.csv";
    static QByteArray templateBytes();

    // The form of a title or word that matching compares: lower case, French accents and Arabic
    // alef and ta marbuta forms folded, shadda and everything but letters and digits removed.
    static QString norm(const QString& text);

    // Text in, table out. The separator (tab, ";" or ",") is the one the first non-blank line holds
    // most of; quoted cells may hold separators, doubled quotes and line breaks; blank lines and
    // lines of empty cells are dropped. Never fails.
    static ImportTable parseDelimited(const QString& text);

    // The field found in each column of a header row, in the order found: the first column of a
    // field wins, later ones and unknown titles are ignored.
    static QList<std::pair<QString, int>> mapHeaders(const QStringList& header);

    // The rows to send: for each data row, the non-empty cells of the mapped columns under their
    // fields (kind and unit words turned into codes when known). None when the table has no data
    // row or no name column; rows without any value are dropped.
    static std::optional<QList<QJsonObject>> tableToRows(const ImportTable& table);

    // A table as the paste field shows it: cells joined by tab and rows by LF, each tab, CR and LF
    // inside a cell turned into a blank.
    static QString tableText(const ImportTable& table);
};

} // namespace velmora
