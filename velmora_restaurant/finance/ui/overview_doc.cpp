// The Overview tab's export document.
#include "velmora_restaurant/finance/domain/report_reading.h"
#include "velmora_restaurant/finance/l10n/rp_strings.h"
#include "velmora_restaurant/finance/ui/figure_text.h"
#include "velmora_restaurant/finance/ui/overview_tab.h"

namespace velmora {

namespace {

using Cell = ReportDoc::Cell;

// The previous period's figure, or none when the summary has no previous period.
template <class T> std::optional<T> before(const FinanceSummary& summary, T PeriodTotals::*member)
{
    // The pointer to member lets one helper read whichever total a row needs. When the total is
    // itself optional, T is too, and the result is nested: the outer level is empty without a
    // previous period, the inner one when that period has no value.
    return summary.previous ? std::optional<T>((*summary.previous).*member) : std::nullopt;
}

Cell amountOrEmpty(std::optional<qint64> minor)
{
    // The test is for presence, not for zero: an amount of 0 is still written as an amount, and an
    // absent one gives a default cell.
    return minor ? Cell::amount(*minor) : Cell{};
}

Cell countOrEmpty(std::optional<int> value)
{
    return value ? Cell::count(*value) : Cell{};
}

Cell optionalOf(std::optional<std::optional<qint64>> value)
{
    // Flattens the nested result of before(): a missing period and a period without the value both
    // reach optionalAmount() as none.
    return Cell::optionalAmount(value ? *value : std::nullopt);
}

// Builds rows of four cells (name, value, previous value, change) in the order they are appended.
// The headers and both row helpers must keep to the same four columns.
ReportDoc::Table figuresTable(const RpStrings& t, const FinanceSummary& summary)
{
    const PeriodTotals& now = summary.current;
    // An empty Changes stands in when the summary has none, so the rows below can read its fields
    // without a test.
    const FinanceSummary::Changes changes = summary.changes.value_or(FinanceSummary::Changes{});
    ReportDoc::Table table;
    table.title = t(u"tab_overview");
    // Without a previous period the third header is blank but stays in place, so the cells of each
    // row still sit under their own header.
    table.headers = {t(u"x_metric"), t(u"x_value"),
                     summary.previousPeriod ? t(u"prev_range", {{QStringLiteral("r"), *summary.previousPeriod}})
                                            : QString(),
                     QStringLiteral("%")};
    // For totals that are plain numbers: before() gives a single optional here, which
    // amountOrEmpty() takes.
    const auto money = [&](const char16_t* key, qint64 PeriodTotals::*member, std::optional<qint64> change) {
        table.rows.append(
            {t(key), Cell::amount(now.*member), amountOrEmpty(before(summary, member)), Cell::percent(change)});
    };
    // For totals that may be absent even in the current period: before() gives the nested optional
    // that optionalOf() flattens.
    const auto optional = [&](const char16_t* key, std::optional<qint64> PeriodTotals::*member,
                              std::optional<qint64> change) {
        table.rows.append(
            {t(key), Cell::optionalAmount(now.*member), optionalOf(before(summary, member)), Cell::percent(change)});
    };
    money(u"k_sales", &PeriodTotals::salesMinor, changes.salesBp);
    table.rows.append({t(u"k_orders"), Cell::count(now.ordersCount),
                       countOrEmpty(before(summary, &PeriodTotals::ordersCount)), Cell::percent(changes.ordersBp)});
    optional(u"k_avg", &PeriodTotals::avgOrderMinor, changes.avgOrderBp);
    // These three rows show the previous amount but pass no change, so the percent column gets a
    // percent cell without a rate.
    money(u"k_gross_sales", &PeriodTotals::grossSalesMinor, std::nullopt);
    money(u"k_discounts", &PeriodTotals::discountsMinor, std::nullopt);
    money(u"k_own_delivery", &PeriodTotals::ownDeliveryFeesMinor, std::nullopt);
    money(u"k_commission", &PeriodTotals::commissionMinor, changes.commissionBp);
    money(u"k_fines", &PeriodTotals::finesMinor, changes.finesBp);
    // Cost, expenses and profit rows are left out whole, names included, when the summary says the
    // user may not see them.
    if (summary.canSeeProfit) {
        // The amount lies inside `cost`, one level deeper than a pointer to a PeriodTotals member
        // reaches, so the test for a previous period is written out here instead of going through
        // before().
        const std::optional<qint64> previousCost =
            summary.previous ? summary.previous->cost.minor : std::optional<qint64>();
        // An absent current cost is put into words in the value column, while an absent previous
        // one stays an optional amount; no change is given for cost.
        table.rows.append({t(u"k_cost"), now.cost.minor ? Cell::amount(*now.cost.minor) : Cell(t(u"k_cost_none")),
                           Cell::optionalAmount(previousCost), Cell{}});
        optional(u"k_expenses", &PeriodTotals::expensesMinor, changes.expensesBp);
        optional(u"k_gross_profit", &PeriodTotals::grossProfitMinor, changes.grossProfitBp);
        optional(u"k_net", &PeriodTotals::netMinor, changes.netBp);
        // The margin is already a rate, so it goes in the value column as a percent, and the
        // previous and change cells stay blank.
        table.rows.append({t(u"k_net_margin"), Cell::percent(now.netMarginBp), Cell{}, Cell{}});
    }
    return table;
}

ReportDoc::Table channelsTable(const RpStrings& t, const Channels& channels)
{
    ReportDoc::Table table;
    table.title = t(u"s_channels");
    table.headers = {t(u"x_metric"), t(u"k_orders"), t(u"k_sales")};
    // The rows point into `channels` rather than copy it, which holds because they are used up
    // before the function returns. Each channel gets its row even with no orders, so the table has
    // eight rows for any summary.
    const std::pair<const char16_t*, const Channels::Channel*> rows[] = {
        {u"ch_in_store", &channels.inStore},       {u"ch_online", &channels.online},     {u"ch_table", &channels.table},
        {u"ch_pickup", &channels.pickup},          {u"ch_delivery", &channels.delivery}, {u"ch_pos", &channels.pos},
        {u"ch_table_staff", &channels.staffTable}, {u"ch_qr", &channels.qrTable}};
    for (const auto& [key, channel] : rows)
        table.rows.append({t(key), Cell::count(channel->ordersCount), Cell::amount(channel->salesMinor)});
    return table;
}

ReportDoc::Table dailyTable(const RpStrings& t, const FinanceSummary& summary)
{
    ReportDoc::Table table;
    table.title = t(u"s_trend");
    table.headers = {t(u"x_day"), t(u"k_orders"), t(u"k_sales"), t(u"k_commission")};
    // The same flag must widen the headers here and the rows below, in the same order: four
    // columns without it, seven with cost, expenses and net.
    if (summary.canSeeProfit)
        table.headers << t(u"k_cost") << t(u"k_expenses") << t(u"k_net");
    // The series is written whole and in its own order. The limit OverviewBody::dailyRows is not
    // applied, so a series of 90 days gives 90 rows where the screen lists at most 31.
    for (const FinanceSummary::SeriesDay& day : summary.series) {
        QList<Cell> row{Cell::day(day.day), Cell::count(day.ordersCount), Cell::amount(day.salesMinor),
                        Cell::amount(day.commissionMinor)};
        if (summary.canSeeProfit) {
            row << Cell::optionalAmount(day.costMinor) << Cell::optionalAmount(day.expensesMinor)
                << Cell::optionalAmount(day.netMinor);
        }
        table.rows.append(row);
    }
    return table;
}

} // namespace

// Static, so that its address can serve as the Doc function of ReportFigureTab; what it writes
// depends on its arguments alone and not on a live tab.
ReportDoc OverviewTab::doc(const QString& languageCode, const FinanceSummary& summary, const QString& heading)
{
    const RpStrings t = RpStrings::of(languageCode);
    ReportDoc doc = figure_text::exportHead(t, heading, QString(), summary.from, summary.to);
    doc.tables.append(figuresTable(t, summary));
    doc.tables.append(channelsTable(t, summary.current.channels));
    // A missing list and an empty one are treated alike: the breakdown table is then left out
    // rather than exported as a title without rows.
    const QList<PeriodTotals::ExpenseSlice> slices =
        summary.current.expensesByCategory.value_or(QList<PeriodTotals::ExpenseSlice>{});
    if (summary.canSeeProfit && !slices.isEmpty()) {
        ReportDoc::Table breakdown;
        breakdown.title = t(u"s_expense_split");
        breakdown.headers = {t(u"e_category"), t(u"k_expenses")};
        // The category completes the text key, so a category `rent` is looked up as `cat_rent`.
        for (const PeriodTotals::ExpenseSlice& slice : slices)
            breakdown.rows.append({t(QStringLiteral("cat_") + slice.category), Cell::amount(slice.amountMinor)});
        doc.tables.append(breakdown);
    }
    doc.tables.append(dailyTable(t, summary));
    return doc;
}

} // namespace velmora
