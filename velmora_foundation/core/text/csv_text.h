#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velmora {

// The text of a CSV file that a spreadsheet opens: cells joined by ",", each line ended by a line
// feed, the whole in UTF-8 after a byte-order mark.
class CsvText
{
public:
    CsvText() = delete;

    // One cell as the file writes it. A non-empty text cell (what came from people or the platform)
    // that starts with "=", "+", "-", "@", a tab or a carriage return gets a leading apostrophe, so
    // that a spreadsheet shows it instead of running it as a formula; a number cell (an amount or a
    // count this program wrote) is never changed, its sign included. Then a cell holding a comma, a
    // double quote, a line feed or a carriage return is put in double quotes, inner quotes doubled:
    // a spreadsheet ends a row at a lone carriage return too.
    static QString cell(const QString& text, bool number);
    // Cells written by cell(), joined by "," and ended by a line feed; no cells give an empty line.
    static QString line(const QStringList& cells);
    // The file's bytes: the UTF-8 byte-order mark, then `text` in UTF-8.
    static QByteArray file(const QString& text);
};

} // namespace velmora
