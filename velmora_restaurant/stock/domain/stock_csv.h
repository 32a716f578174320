#pragma once

#include "velmora_restaurant/stock/domain/stock_report.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace velmora {

// One cell of the stock report's file. A text cell holds what came from people or the platform
// (names, reasons, days, titles) and is guarded so that a spreadsheet never runs it as a formula; a
// number cell holds an amount or a quantity this program wrote and stays a number, sign included.
struct StockCsvCell
{
    QString text;
    bool number{false};

    StockCsvCell() = default;
    StockCsvCell(QString value) : text{std::move(value)} {}
    StockCsvCell(const char* value) : text{QString::fromUtf8(value)} {}

    // An amount in minor units as the file writes it (csvDinars).
    static StockCsvCell amount(qint64 minor);
    // A quantity in base units as plain digits; an empty cell for none.
    static StockCsvCell quantity(std::optional<qint64> qty);

    bool operator==(const StockCsvCell&) const = default;
};

using StockCsvRow = QList<StockCsvCell>;

// An amount in minor units as plain dinars: "-" when negative, the whole dinars without any
// grouping, then "." and two digits only when there are cents (1250 gives "12.50", 2000 "20",
// -5 "-0.05", 100000000 "1000000").
QString csvDinars(qint64 minor);

// The file's bytes: the UTF-8 byte-order mark, then each row's cells joined by "," and each row
// ended by a line feed (an empty row is an empty line). A text cell starting with "=", "+", "-",
// "@", a tab or a carriage return gets an apostrophe in front; then any cell holding a comma, a
// double quote, a line feed or a carriage return is put in double quotes with inner quotes doubled
// (a spreadsheet ends a row at a lone carriage return too).
QByteArray stockCsv(const QList<StockCsvRow>& rows);

// The rows of the report's file: the four figures, the most used materials, the waste, the daily
// cost and the stock of every material, each section with its title and column titles even when
// empty. `text` gives the title of a text key ("rp_waste", "w_EXPIRED") in the user's language.
QList<StockCsvRow> stockReportRows(const StockReport& report, const std::function<QString(const QString& key)>& text);

// "velmora-stock-" + from + "_" + to + ".csv", each end kept only when it is a day written with
// digits and "-" alone: nothing else the platform sends (a folder, a dot, a control character)
// reaches the save dialog ("velmora-stock-_.csv" when neither is).
QString stockReportFileName(const QString& from, const QString& to);

} // namespace velmora
