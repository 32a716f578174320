#pragma once

#include "velmora_restaurant/finance/domain/report_doc.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace velmora {

// An amount in minor units as CSV files write it: "-" when negative, the whole dinars without
// grouping, ".", two digits (0 gives "0.00", 5 "0.05", -250 "-2.50").
QString csvAmount(qint64 minor);
// csvAmount, or the empty text for none.
QString csvMoney(std::optional<qint64> minor);

// One CSV cell. A non-empty text cell that starts with "=", "+", "-", "@", a tab or a carriage
// return gets a leading apostrophe, so that a spreadsheet shows it instead of running it; a number
// cell is never changed. Then a cell holding a comma, a double quote, a line feed or a carriage
// return is put in double quotes, inner quotes doubled.
QString csvCell(const ReportDoc::Cell& cell);
// A CSV line of those cells, ending in a line feed.
QString csvLine(const QList<ReportDoc::Cell>& cells);

// The CSV file: UTF-8 with a byte-order mark, lines ending in a line feed. Line 1 holds the
// heading, title and period; each table follows after an empty line as its title, its headers and
// its rows.
QByteArray reportCsv(const ReportDoc& doc);

// The rules a printed page's style sheet ends with, so that its tables read well on paper: a table's
// heading never ends a page alone, a table short enough for one page is kept whole with its
// heading, and a figure or a date never breaks over two lines.
QString printedTableStyle();
// A text kept left to right on a printed page, escaped: a figure, a date, a period.
QString ltrSpan(const QString& text);
// `heading` (an escaped text) over `table` (written whole), kept on one page when the table's
// `rows` fit one with it.
QString printedTable(const QString& heading, const QString& table, qsizetype rows);

// The printable A4 page (14 mm margins) in the direction of `languageCode`, every text escaped;
// the period and the body cells of figures and dates (no letters) left to right, the body cells of
// text each in its own direction; a day or a range of days inside a header or a text cell left to
// right as the period is. The CSV keeps the same texts without marks.
QString reportHtml(const ReportDoc& doc, const QString& languageCode);

} // namespace velmora
