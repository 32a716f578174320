/*
 * Writes one SalesReport in two forms: CSV bytes for a spreadsheet and a complete HTML page for
 * printing. Neither form sorts or adds up anything: rows keep the report's order and the totals
 * are taken from the report as given. CSV values pass through csvLine, with numbers wrapped by the
 * Cell helpers. The page is built by joining strings, so text must be escaped before it reaches
 * salesRow or salesKpi, which insert values as markup. No state is kept between calls apart from
 * the constant style sheet.
 */
#include "velmora_restaurant/finance/domain/sales_exports.h"

#include "velmora_foundation/core/text/csv_text.h"
#include "velmora_restaurant/finance/domain/report_doc.h"
#include "velmora_restaurant/finance/domain/report_exports.h"
#include "velmora_restaurant/printing/domain/print_docs.h"

#include <QStringList>

#include <initializer_list>

namespace velmora {

namespace {

using Cell = ReportDoc::Cell;

// The page's own rules come first and those of printedTableStyle() last, so on equal specificity
// the shared table rules win. Cells align to `start`, not to left or right, so one sheet serves
// both directions set by the page's `dir` attribute.
const QString kSalesStyle =
    QStringLiteral(
        "@page{size:A4;margin:14mm}*{box-sizing:border-box}html,body{margin:0;background:#fff;color:#000;"
        "font-family:Cairo,Tahoma,Arial,sans-serif;-webkit-print-color-adjust:exact;print-color-adjust:exact}"
        "body{font-size:12px;line-height:1.5}.ltr{direction:ltr;unicode-bidi:isolate}h1{font-size:20px;margin:0}"
        "h2{font-size:14px;margin:18px 0 6px}.sub{color:#444;margin:2px 0 12px}.kpis{display:flex;gap:8px;"
        "margin:10px 0}.k{flex:1;border:1.5px solid #000;border-radius:6px;padding:6px 8px}.kv{font-weight:800;"
        "font-size:16px}.kl{font-size:11px;color:#333}table{width:100%;border-collapse:collapse}th,td{border-bottom:"
        "1px solid #999;padding:4px 6px;text-align:start}th{border-bottom:2px solid #000;font-weight:800}"
        "tr{page-break-inside:avoid}.brand{margin-top:18px;font-size:10px;color:#555}") +
    printedTableStyle();

QString salesEsc(const QString& text)
{
    return PrintDocs::esc(text);
}

// A count: digits only, nothing to escape.
QString salesLtr(qint64 count)
{
    return QStringLiteral("<span class=\"ltr\">") + QString::number(count) + QStringLiteral("</span>");
}

// `value` goes in as markup and is not escaped here, because callers pass a ready span or a dash.
// `label` is plain text and is escaped here; escaping it before the call would show the entities
// on the page.
QString salesKpi(const QString& value, const QString& label)
{
    return QStringLiteral("<div class=\"k\"><div class=\"kv\">") + value + QStringLiteral("</div><div class=\"kl\">") +
           salesEsc(label) + QStringLiteral("</div></div>");
}

// One table row of cells already written; `head` makes them header cells.
void salesRow(QString& html, bool head, std::initializer_list<QString> values)
{
    // The tags are views on literals, picked once for the row, so no string is built for them in
    // each cell. The values are appended untouched: text has to be escaped by the caller.
    const QLatin1StringView open = head ? QLatin1StringView("<th>") : QLatin1StringView("<td>");
    const QLatin1StringView close = head ? QLatin1StringView("</th>") : QLatin1StringView("</td>");
    html += QLatin1StringView("<tr>");
    for (const QString& value : values) {
        html += open;
        html += value;
        html += close;
    }
    html += QLatin1StringView("</tr>");
}

} // namespace

// The first section is six columns wide and the second three. A column added to the period rows
// must also be added to the header and to the four summary rows, or their figures shift under the
// wrong heading.
QByteArray salesCsv(const SalesReport& report, const SalesExportLabels& labels, const QString& languageCode)
{
    const SalesReport::Totals& totals = report.totals;
    QString text;
    text += csvLine({labels.period, labels.orders, labels.sales, labels.delivery, labels.pickup, labels.table});
    for (const SalesReport::Period& period : report.periods) {
        // The start is the platform's text: guarded and quoted like any other text cell.
        text += csvLine({period.start, Cell::count(period.ordersCount), Cell::amount(period.salesMinor),
                         Cell::count(period.deliveryOrders), Cell::count(period.pickupOrders),
                         Cell::count(period.tableOrders)});
    }
    // Empty cells keep the summary under the period headings: the order count stays under orders
    // and the amount under sales. The total is the report's own figure, not a sum of the rows
    // above, so the two can differ.
    text += csvLine({labels.total, Cell::count(totals.ordersCount), Cell::amount(totals.salesMinor), {}, {}, {}});
    // The average is an amount, so it sits in the sales column and the orders column stays empty.
    // It may be absent, hence optionalAmount.
    text += csvLine({labels.avg, {}, Cell::optionalAmount(totals.avgOrderMinor), {}, {}, {}});
    // Rejected and cancelled are numbers of orders and so stand in the orders column.
    text += csvLine({labels.rejected, Cell::count(totals.rejectedCount), {}, {}, {}, {}});
    text += csvLine({labels.cancelled, Cell::count(totals.cancelledCount), {}, {}, {}, {}});
    text += u'\n';
    // The name column is headed by the section's title, so the CSV has no separate title row. The
    // page uses `labels.item` for that column instead.
    text += csvLine({labels.topItems, labels.quantity, labels.sales});
    for (const SalesReport::TopItem& item : report.topItems)
        text += csvLine({item.nameIn(languageCode), Cell::count(item.quantity), Cell::amount(item.totalMinor)});
    return CsvText::file(text);
}

// `money` is called at least once, for the total, even when the report is empty, so it must hold a
// callable: an empty std::function throws.
QString salesReportHtml(const SalesReport& report, const std::function<QString(qint64)>& money,
                        const SalesExportLabels& labels, const QString& languageCode, const QString& range,
                        const QString& restaurant, const QString& title)
{
    const SalesReport::Totals& totals = report.totals;
    QString html;
    // About 400 characters a period or item: one allocation for a year of days.
    html.reserve(2048 + 400 * (report.periods.size() + report.topItems.size()));
    // The title is written twice, for the document and under the restaurant's name. The language
    // code sets both `lang` and, through PrintDocs::dir, the direction of the whole page.
    html += QStringLiteral("<!doctype html><html lang=\"") + salesEsc(languageCode) + QStringLiteral("\" dir=\"") +
            PrintDocs::dir(languageCode) + QStringLiteral("\"><head><meta charset=\"utf-8\"><title>") +
            salesEsc(title) + QStringLiteral("</title><style>") + kSalesStyle +
            QStringLiteral("</style></head><body><h1>") + salesEsc(restaurant) +
            QStringLiteral("</h1><div class=\"sub\">") + salesEsc(title) + QStringLiteral(" · ") + ltrSpan(range) +
            QStringLiteral("</div><div class=\"kpis\">");
    html += salesKpi(ltrSpan(money(totals.salesMinor)), labels.sales);
    html += salesKpi(salesLtr(totals.ordersCount), labels.orders);
    // The test is for presence, not value: an average of 0 is written as money, and the dash
    // stands for no average at all.
    html += salesKpi(totals.avgOrderMinor ? ltrSpan(money(*totals.avgOrderMinor)) : QStringLiteral("—"), labels.avg);
    html += salesKpi(salesLtr(totals.rejectedCount), labels.rejected);
    html += salesKpi(salesLtr(totals.cancelledCount), labels.cancelled);
    html += QStringLiteral("</div><table><thead>");
    salesRow(html, true,
             {salesEsc(labels.period), salesEsc(labels.orders), salesEsc(labels.sales), salesEsc(labels.delivery),
              salesEsc(labels.pickup), salesEsc(labels.table)});
    html += QStringLiteral("</thead><tbody>");
    for (const SalesReport::Period& period : report.periods) {
        salesRow(html, false,
                 {ltrSpan(period.start), salesLtr(period.ordersCount), ltrSpan(money(period.salesMinor)),
                  salesLtr(period.deliveryOrders), salesLtr(period.pickupOrders), salesLtr(period.tableOrders)});
    }
    html += QStringLiteral("</tbody></table>");
    // Without top items the whole section is left out, heading included, while the period table
    // keeps its header even with no rows.
    if (!report.topItems.isEmpty()) {
        // This table is built apart because printedTable takes the finished markup together with
        // its heading and its number of rows.
        QString items = QStringLiteral("<table><thead>");
        salesRow(items, true, {salesEsc(labels.item), salesEsc(labels.quantity), salesEsc(labels.sales)});
        items += QStringLiteral("</thead><tbody>");
        for (const SalesReport::TopItem& item : report.topItems)
            salesRow(items, false,
                     {salesEsc(item.nameIn(languageCode)), salesLtr(item.quantity), ltrSpan(money(item.totalMinor))});
        items += QStringLiteral("</tbody></table>");
        html += printedTable(salesEsc(labels.topItems), items, report.topItems.size());
    }
    return html + QStringLiteral("<div class=\"brand\">") + salesEsc(labels.note) +
           QStringLiteral("</div></body></html>");
}

} // namespace velmora
