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

    // The text of a CSV, TSV or text file: UTF-16 (little or big endian, with a byte-order mark, or
    // without one when its NULs show which), else UTF-8 with or without a byte-order mark. None for
    // bytes that are neither, such as a file saved in a Windows code page, whose letters would
    // otherwise turn into replacement marks.
    static std::optional<QString> decodeText(const QByteArray& bytes);

    // A cell on one line: each line break, with the blanks around it, becomes one blank, so that a
    // name typed on two lines of a spreadsheet cell is kept as one.
    static QString oneLine(const QString& cell);

    // The unit code a typed unit word stands for ("g", "ml", "pc"), or the text as typed.
    static QString unitCode(const QString& text);

    // The fields that hold numbers: the factor, the quantities and the price.
    static const QStringList& numberFields();

    // A number as a sheet or a keyboard in any of the three languages writes it, in the form the
    // platform reads: digits of any script as ASCII digits ("٣" 3), the blanks or Arabic marks that
    // group thousands dropped ("1 250", "١٬٢٥٠"), the Arabic decimal mark as a comma. A decimal comma
    // or point stays as written: whether a fraction may be taken is the platform's to say for the
    // field and unit. Text that is no number this way is returned as given, for the platform to
    // refuse. Quantities and prices are read by this one reader.
    static QString numberText(const QString& typed);

    // Whether a header row holds a title of the name column.
    static bool hasNameColumn(const QStringList& header);

    // Text in, table out. The separator (tab, ";" or ",") is the one the first non-blank line holds
    // most of; quoted cells may hold separators, doubled quotes and line breaks; blank lines and
    // lines of empty cells are dropped. Never fails.
    static ImportTable parseDelimited(const QString& text);

    // How many rows tableToRows would give for the text, counted a row at a time without holding
    // the table, and no further than one past `limit`. None when it would give none (no name
    // column, or no row under the titles).
    static std::optional<qsizetype> countRows(const QString& text, qsizetype limit);

    // The rows of a table or text as the import sends them, with the columns left out; `tooMany`
    // (and no rows) past `maxRows`. A text of more rows is refused after counting them, before any
    // table is made. Takes time on a long text: callers run it off the UI thread.
    struct Rows
    {
        std::optional<QList<QJsonObject>> rows;
        QList<std::pair<int, QString>> ignored;
        bool tooMany{false};
    };
    static Rows readRows(const ImportTable& table, qsizetype maxRows);
    static Rows readRows(const QString& text, qsizetype maxRows);

    // The field found in each column of a header row, in the order found: the first column of a
    // field wins, later ones and unknown titles are ignored.
    static QList<std::pair<QString, int>> mapHeaders(const QStringList& header);

    // The rows to send: for each data row, the non-empty cells of the mapped columns under their
    // fields (kind and unit words turned into codes when known, numbers read by numberText). None
    // when the table has no data row or no name column; rows without any value are dropped.
    static std::optional<QList<QJsonObject>> tableToRows(const ImportTable& table);

    // The columns of a table that no field takes, left to right, with their 0-based position: titled
    // columns that are unknown or repeat a field taken further left, and untitled columns that hold
    // a value in some row (their title empty).
    static QList<std::pair<int, QString>> ignoredColumns(const ImportTable& table);

    // A table as the paste field shows it: cells joined by tab and rows by LF, each cell on one line
    // (oneLine) and its tabs turned into blanks.
    static QString tableText(const ImportTable& table);
};

} // namespace velmora
