#pragma once

#include "velmora_restaurant/finance/domain/sales_report.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace velmora {

// The labels the sales exports write, in the user's language. The period column is named after the
// report's own grouping ("Day" or "Week start"). A label left empty is written empty.
struct SalesExportLabels
{
    QString period;
    QString orders;
    QString sales;
    QString delivery;
    QString pickup;
    QString table;
    QString total;
    QString avg;
    QString rejected;
    QString cancelled;
    QString topItems;
    QString quantity;
    QString item;
    QString note;
};

// The sales report's CSV file: UTF-8 with a byte-order mark, lines ending in a line feed; the
// periods, the totals, then (after an empty line) the top items with their names in
// `languageCode`. What came from people or the platform (labels, item names, period starts) is
// guarded as every finance export guards it, so a spreadsheet never runs it as a formula, while
// counts and amounts stay numbers.
QByteArray salesCsv(const SalesReport& report, const SalesExportLabels& labels, const QString& languageCode);

// The printable A4 page of the report: the restaurant, the title and the range, five figure boxes,
// the period table, the top items (when there are any) and the note, every text escaped.
// `money` writes an amount in minor units for the page.
QString salesReportHtml(const SalesReport& report, const std::function<QString(qint64)>& money,
                        const SalesExportLabels& labels, const QString& languageCode, const QString& range,
                        const QString& restaurant, const QString& title);

} // namespace velmora
