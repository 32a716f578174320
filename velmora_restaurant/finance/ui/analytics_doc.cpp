// The Analytics tab's export document.
#include "velmora_restaurant/finance/domain/report_reading.h"
#include "velmora_restaurant/finance/l10n/rp_strings.h"
#include "velmora_restaurant/finance/ui/analytics_tab.h"
#include "velmora_restaurant/finance/ui/figure_text.h"

namespace velmora {

namespace {

using AnalyticsCell = ReportDoc::Cell;

// Headers and cells are matched by position alone, so both must be changed in the same order.
// Profit comes last, which lets one flag add or drop the column without moving the others.
ReportDoc::Table itemTable(const RpStrings& t, const QString& title, const QList<Analytics::ItemStat>& items,
                           bool withProfit)
{
    ReportDoc::Table table;
    table.title = title;
    table.headers = {t(u"x_item"), t(u"x_qty"), t(u"k_sales"), t(u"k_discounts")};
    // The same text serves the screen with an amount in it; an empty amount leaves just the
    // wording as a column header.
    if (withProfit)
        table.headers << t(u"a_profit", {{QStringLiteral("m"), QString()}});
    for (const Analytics::ItemStat& item : items) {
        QList<AnalyticsCell> row{item.nameIn(t.languageCode()), AnalyticsCell::count(item.quantity),
                                 AnalyticsCell::amount(item.salesMinor), AnalyticsCell::amount(item.discountMinor)};
        // An item without a known profit still gets a cell, so each row has five cells, like the
        // headers.
        if (withProfit)
            row << AnalyticsCell::optionalAmount(item.profitMinor);
        table.rows.append(row);
    }
    return table;
}

} // namespace

// Tables are appended in the order they are to be exported. Unlike the screen, which leaves out
// empty sections, this adds the item and category tables even when they have no rows.
ReportDoc AnalyticsTab::doc(const QString& languageCode, const Analytics& report, const QString& heading)
{
    const RpStrings t = RpStrings::of(languageCode);
    // Read once for the three tables with a profit column, so they agree on whether it is there.
    const bool profit = report.canSeeProfit;
    ReportDoc doc = figure_text::exportHead(t, heading, t(u"tab_analytics"), report.from, report.to);
    doc.tables.append(itemTable(t, t(u"a_top"), report.topItems, profit));
    doc.tables.append(itemTable(t, t(u"a_least"), report.leastSold, profit));

    ReportDoc::Table categories;
    categories.title = t(u"a_categories");
    categories.headers = {t(u"e_category"), t(u"x_qty"), t(u"k_sales")};
    if (profit)
        categories.headers << t(u"a_profit", {{QStringLiteral("m"), QString()}});
    for (const Analytics::CategoryStat& category : report.categories) {
        QList<AnalyticsCell> row{category.category, AnalyticsCell::count(category.quantity),
                                 AnalyticsCell::amount(category.salesMinor)};
        if (profit)
            row << AnalyticsCell::optionalAmount(category.profitMinor);
        categories.rows.append(row);
    }
    doc.tables.append(categories);

    ReportDoc::Table hours;
    hours.title = t(u"a_peak_hours");
    hours.headers = {t(u"x_hour"), t(u"k_orders")};
    // Hours without orders are written too, so the table has 24 rows whatever the period held.
    for (int hour = 0; hour < 24; ++hour)
        hours.rows.append({figure_text::hourText(hour), AnalyticsCell::count(report.hours[size_t(hour)])});
    doc.tables.append(hours);

    ReportDoc::Table days;
    days.title = t(u"a_peak_days");
    days.headers = {t(u"x_day"), t(u"k_orders")};
    // Text keys count weekdays from 1: index 0 uses wd_1 and index 6 uses wd_7.
    for (int day = 0; day < 7; ++day)
        days.rows.append({t(QStringLiteral("wd_%1").arg(day + 1)), AnalyticsCell::count(report.weekdays[size_t(day)])});
    doc.tables.append(days);

    const Analytics::Rates& rates = report.rates;
    ReportDoc::Table table;
    table.title = t(u"a_rates");
    table.headers = {t(u"x_metric"), t(u"x_value")};
    // Counts come first, then the rates drawn from them. Without an average preparation time the
    // last row has an empty cell, since a 0 would read as a measured time.
    table.rows = {
        {t(u"a_placed"), AnalyticsCell::count(rates.placedCount)},
        {t(u"a_rejected"), AnalyticsCell::count(rates.rejectedCount)},
        {t(u"a_cancelled"), AnalyticsCell::count(rates.cancelledCount)},
        {t(u"a_no_response"), AnalyticsCell::count(rates.noResponseCount)},
        {t(u"a_rejection_rate"), AnalyticsCell::percent(rates.rejectionBp)},
        {t(u"a_cancel_rate"), AnalyticsCell::percent(rates.cancellationBp)},
        {t(u"a_prep"), report.prepAvgMinutes ? AnalyticsCell::count(*report.prepAvgMinutes) : AnalyticsCell{}}};
    doc.tables.append(table);
    return doc;
}

} // namespace velmora
