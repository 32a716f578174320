/*
 * Builds the finance overview from one summary, as a column of sections filled from top to bottom
 * in the constructor. Each add method reads the stored summary, turns its figures into tiles,
 * charts or rows and appends them to the shared column, so the order of the calls is the order on
 * screen. Comparison lines go through cmp and overviewCompareLine, which give nothing when either
 * side is missing. The expense split, the profit section and the net figures appear only if
 * canSeeProfit is set.
 */
#include "velmora_restaurant/finance/ui/overview_body.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/section_title.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_restaurant/finance/domain/report_file_name.h"
#include "velmora_restaurant/finance/domain/report_reading.h"
#include "velmora_restaurant/finance/l10n/finance_counts.h"
#include "velmora_restaurant/finance/l10n/rp_strings.h"
#include "velmora_restaurant/finance/ui/chart_geometry.h"
#include "velmora_restaurant/finance/ui/donut_chart.h"
#include "velmora_restaurant/finance/ui/export_buttons.h"
#include "velmora_restaurant/finance/ui/figure_blocks.h"
#include "velmora_restaurant/finance/ui/figure_text.h"
#include "velmora_restaurant/finance/ui/kpi_grid.h"
#include "velmora_restaurant/finance/ui/kpi_tile.h"
#include "velmora_restaurant/finance/ui/legend_row.h"
#include "velmora_restaurant/finance/ui/report_numbers.h"
#include "velmora_restaurant/finance/ui/rp_row.h"
#include "velmora_restaurant/finance/ui/trend_chart.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// Stands in the place of an amount that is not known, so that it cannot be taken for zero.
const QString kOverviewDash = QStringLiteral("\u2014");

QString moneyOrDash(const QString& code, std::optional<qint64> minor)
{
    return minor ? money(code, *minor) : kOverviewDash;
}

// For members that are themselves optional. No previous period and a previous period without the
// figure both come out empty, and the comparison line treats them alike.
std::optional<qint64> previousOf(const FinanceSummary& summary, std::optional<qint64> PeriodTotals::*member)
{
    return summary.previous ? (*summary.previous).*member : std::nullopt;
}

// For plain members, amounts and counts alike, widened to qint64. An optional qint64 member fits
// both overloads, and the one above wins because it is not a template.
template <class T> std::optional<qint64> previousOf(const FinanceSummary& summary, T PeriodTotals::*member)
{
    if (!summary.previous)
        return std::nullopt;
    return qint64((*summary.previous).*member);
}

} // namespace

// Builds the text that sets a value against the previous period, or nothing if there is no such
// period or either figure is missing. Amounts come in minor units. For 120 orders after 100, v
// shows 100 and d is made from the difference 20; after 150 it would be made from -30.
std::optional<QString> overviewCompareLine(const RpStrings& t, bool hasPrevious, std::optional<qint64> current,
                                           std::optional<qint64> previous, std::optional<qint64> changeBp, bool isMoney)
{
    if (!hasPrevious || !current || !previous)
        return std::nullopt;
    const QString code = t.languageCode();
    const qint64 difference = *current - *previous;
    const QString v = isMoney ? money(code, *previous) : num(*previous);
    // The sign goes inside the amount's isolate: wrapping the amount with its unit in another one
    // put the unit between the label and the figures in Arabic.
    const QString d = isMoney ? signedMoney(code, difference) : signedFigure(difference, QString::number(difference));
    QString line = t(u"cmp_line", {{QStringLiteral("v"), v}, {QStringLiteral("d"), d}});
    // Both figures exist but no rate of change came with them, so the new_basis text follows the
    // figures.
    if (!changeBp)
        line += QStringLiteral(" · ") + t(u"new_basis");
    return line;
}

OverviewBody::OverviewBody(const FinanceSummary& summary, const QString& languageCode, std::function<ReportDoc()> doc,
                           LocaleController* locale, QWidget* parent)
    : QWidget{parent}, m_summary{summary}, m_code{languageCode}
{
    // Must come before the add methods, which append to this column.
    m_column = flushColumn(this, 10);
    const RpStrings t = RpStrings::of(m_code);
    addHeader(std::move(doc), locale);
    const PeriodTotals& now = m_summary.current;
    // Missing expenses count as zero here. The card does not replace anything: the sections still
    // follow it.
    if (now.ordersCount == 0 && now.expensesMinor.value_or(0) == 0)
        m_column->addWidget(figure_blocks::messageCard(t(u"st_empty"), m_code, QStringLiteral("fin-empty")));
    addIncome();
    addChannels();
    addCosts();
    // One note takes the place of both sections when profit may not be seen. The costs above, and
    // the trend and daily table below, test the same flag for their own figures.
    if (!m_summary.canSeeProfit) {
        m_column->addWidget(figure_blocks::note(t(u"owner_only"), m_code, QStringLiteral("fin-owner-only")));
    } else {
        addBreakdown();
        addProfit();
    }
    addTrend();
    // The daily table has no title of its own; the extra space sets it off from the trend card
    // above.
    m_column->addSpacing(2);
    addDailyTable();
}

void OverviewBody::addHeader(std::function<ReportDoc()> doc, LocaleController* locale)
{
    const RpStrings t = RpStrings::of(m_code);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // Each date is isolated on its own, so its parts keep their order on a right-to-left screen
    // while the two dates still follow the reading direction.
    QString period = ltrIsolate(m_summary.from) + QStringLiteral(" \u2013 ") + ltrIsolate(m_summary.to);
    // This mention depends on previousPeriod, while the comparison lines depend on previous, which
    // holds the totals.
    if (m_summary.previousPeriod)
        period += QStringLiteral(" · ") + t(u"vs_prev");
    QLabel* shown =
        figure_blocks::text(period, vm(this).textMuted, m_code, VmTextRole::bodySmall, 0, QStringLiteral("fin-period"));
    alignToReadingSide(shown);
    row->addWidget(shown, 1);
    // Captured by copy in the lambda below, which may be called after this method has returned.
    const QString fileBase = reportFileBase(QStringLiteral("velmora-finance"), m_summary.from, m_summary.to);
    row->addWidget(new ExportButtons(
        std::move(doc), [fileBase] { return fileBase; }, QStringLiteral("fin"), locale, this));
    m_column->addLayout(row);
}

// Adds what is the same for every tile: the language and whether there is a previous period at
// all.
std::optional<QString> OverviewBody::cmp(std::optional<qint64> current, std::optional<qint64> previous,
                                         std::optional<qint64> changeBp, bool isMoney) const
{
    return overviewCompareLine(RpStrings::of(m_code), m_summary.previous.has_value(), current, previous, changeBp,
                               isMoney);
}

void OverviewBody::addIncome()
{
    const RpStrings t = RpStrings::of(m_code);
    const PeriodTotals& now = m_summary.current;
    // When the summary has no changes a default set stands in, so the tiles below can read its
    // fields without a test.
    const FinanceSummary::Changes changes = m_summary.changes.value_or(FinanceSummary::Changes{});
    QList<QWidget*> tiles;

    KpiTile::Figure sales = figure_blocks::kpi(t(u"k_sales"), money(m_code, now.salesMinor), changes.salesBp);
    sales.valueKey = QStringLiteral("fin-sales");
    sales.highlighted = true;
    sales.compareLine = cmp(now.salesMinor, previousOf(m_summary, &PeriodTotals::salesMinor), changes.salesBp);
    tiles.append(new KpiTile(sales, m_code));
    // This name belongs to the tile; the valueKey becomes the name of the label inside it, so a
    // lookup can tell the two apart.
    tiles.last()->setObjectName(QStringLiteral("fin-sales-tile"));

    KpiTile::Figure orders = figure_blocks::kpi(t(u"k_orders"), num(now.ordersCount), changes.ordersBp);
    orders.valueKey = QStringLiteral("fin-orders");
    // The closing false marks a plain count, written without a currency.
    orders.compareLine =
        cmp(now.ordersCount, previousOf(m_summary, &PeriodTotals::ordersCount), changes.ordersBp, false);
    tiles.append(new KpiTile(orders, m_code));

    // The average may be missing: the value then falls back to a dash and the comparison line to
    // nothing.
    KpiTile::Figure average =
        figure_blocks::kpi(t(u"k_avg"), moneyOrDash(m_code, now.avgOrderMinor), changes.avgOrderBp);
    average.valueKey = QStringLiteral("fin-avg");
    average.compareLine =
        cmp(now.avgOrderMinor, previousOf(m_summary, &PeriodTotals::avgOrderMinor), changes.avgOrderBp);
    tiles.append(new KpiTile(average, m_code));

    KpiTile::Figure discounts = figure_blocks::kpi(t(u"k_discounts"), money(m_code, now.discountsMinor));
    // Gross sales are carried by this hint instead of a tile of their own, and the tile gets no
    // comparison line.
    discounts.hint = t(u"k_gross_sales") + QStringLiteral(": ") + money(m_code, now.grossSalesMinor);
    discounts.valueKey = QStringLiteral("fin-discounts");
    tiles.append(new KpiTile(discounts, m_code));

    // Either one is enough: orders delivered free of charge leave the fees at 0 but still bring up
    // the tile. On a wide screen it is the fifth tile and starts a second row.
    if (now.ownDeliveryFeesMinor > 0 || now.ownDeliveryOrders > 0) {
        KpiTile::Figure own = figure_blocks::kpi(t(u"k_own_delivery"), money(m_code, now.ownDeliveryFeesMinor));
        own.hint = t(u"k_own_delivery_hint");
        own.valueKey = QStringLiteral("fin-own-delivery");
        tiles.append(new KpiTile(own, m_code));
    }
    m_column->addWidget(new SectionTitle(t(u"s_income"), m_code));
    m_column->addWidget(new KpiGrid(tiles));
}

void OverviewBody::addChannels()
{
    const RpStrings t = RpStrings::of(m_code);
    const Channels& channels = m_summary.current.channels;
    // May be empty, and the two uses differ: the text given to the chart's constructor then says
    // 0%, while set gets an empty string.
    const std::optional<QString> share =
        figure_text::onlineShare(channels.inStore.salesMinor, channels.online.salesMinor);
    auto* donut = new DonutChart(110, t(u"ch_online") + QStringLiteral(": ") + share.value_or(QStringLiteral("0%")));
    donut->setObjectName(QStringLiteral("fin-channels-donut"));
    // These colours must match the legend rows below, which is how a reader tells the slices
    // apart.
    donut->set({{channels.inStore.salesMinor, vm(this).chartNavy}, {channels.online.salesMinor, charts::accentRed}},
               share.value_or(QString()), m_code);
    const auto legendLabel = [&](const char16_t* key, const Channels::Channel& channel) {
        return t(key) + QStringLiteral(" · ") + num(channel.ordersCount);
    };
    QList<QWidget*> legend{new LegendRow(vm(this).chartNavy, legendLabel(u"ch_in_store", channels.inStore),
                                         money(m_code, channels.inStore.salesMinor), m_code),
                           new LegendRow(charts::accentRed, legendLabel(u"ch_online", channels.online),
                                         money(m_code, channels.online.salesMinor), m_code)};

    auto* inside = new QWidget;
    QVBoxLayout* column = flushColumn(inside, 4);
    QList<QWidget*> top{figure_blocks::chartWithLegend(donut, legend)};
    QList<QWidget*> rows;
    const auto row = [&](const char16_t* key, const Channels::Channel& channel) {
        rows.append(new RpRow(t(key),
                              num(channel.ordersCount) + QStringLiteral(" · ") + money(m_code, channel.salesMinor),
                              false, std::nullopt, m_code));
    };
    row(u"ch_table", channels.table);
    row(u"ch_table_staff", channels.staffTable);
    row(u"ch_pickup", channels.pickup);
    row(u"ch_delivery", channels.delivery);
    // This channel gets a row only when it has orders; the others are listed even at 0.
    if (channels.pos.ordersCount > 0)
        row(u"ch_pos", channels.pos);
    row(u"ch_qr", channels.qrTable);
    // The channel rows go into one widget so that dividedRows receives two entries, the chart and
    // the list, and not one for each channel.
    auto* rowList = new QWidget;
    QVBoxLayout* rowColumn = flushColumn(rowList, 0);
    for (QWidget* each : rows)
        rowColumn->addWidget(each);
    column->addWidget(figure_blocks::dividedRows({top.first(), rowList}));
    column->addWidget(figure_blocks::note(t(u"ch_note"), m_code));
    m_column->addWidget(new SectionTitle(t(u"s_channels"), m_code));
    m_column->addWidget(figure_blocks::card(inside));
}

// Makes the cost tile. An unknown cost is put in words, in the muted colour and with a hint, so
// that missing data never reads as a cost of 0. A known cost shows its amount, and the hint says
// whether it is estimated or actual. Only addCosts's profit branch uses it.
KpiTile* OverviewBody::costTile() const
{
    const RpStrings t = RpStrings::of(m_code);
    const PeriodTotals::CostInfo& cost = m_summary.current.cost;
    KpiTile::Figure figure;
    figure.label = t(u"k_cost");
    if (!cost.minor) {
        figure.value = t(u"k_cost_none");
        figure.valueColor = vm(nullptr).textMuted;
        figure.hint = t(u"k_cost_none_hint");
    } else {
        figure.value = money(m_code, *cost.minor);
        // The partial note below can follow either wording, so an estimate may be partial too.
        QString hint = t(cost.isEstimate() ? u"k_cost_estimate" : u"k_cost_actual");
        if (cost.partial)
            hint += QStringLiteral(". ") + t(u"k_cost_partial");
        figure.hint = hint;
    }
    auto* made = new KpiTile(figure, m_code);
    made->setObjectName(QStringLiteral("fin-cost"));
    return made;
}

void OverviewBody::addCosts()
{
    const RpStrings t = RpStrings::of(m_code);
    const PeriodTotals& now = m_summary.current;
    const FinanceSummary::Changes changes = m_summary.changes.value_or(FinanceSummary::Changes{});
    QList<QWidget*> tiles;

    KpiTile::Figure commission =
        figure_blocks::kpi(t(u"k_commission"), money(m_code, now.commissionMinor), changes.commissionBp, false);
    // There is no hint when none of the orders has an estimated commission, whereas the fines tile
    // below writes its count even at 0.
    if (now.commissionEstimatedOrders >= 1)
        commission.hint = finance_counts::commissionEstimated.fill(m_code, now.commissionEstimatedOrders);
    commission.valueKey = QStringLiteral("fin-commission");
    commission.compareLine =
        cmp(now.commissionMinor, previousOf(m_summary, &PeriodTotals::commissionMinor), changes.commissionBp);
    tiles.append(new KpiTile(commission, m_code));

    KpiTile::Figure fines = figure_blocks::kpi(t(u"k_fines"), money(m_code, now.finesMinor), changes.finesBp, false);
    fines.hint = finance_counts::finesNotWaived.fill(m_code, now.finesCount);
    fines.valueKey = QStringLiteral("fin-fines");
    fines.compareLine = cmp(now.finesMinor, previousOf(m_summary, &PeriodTotals::finesMinor), changes.finesBp);
    tiles.append(new KpiTile(fines, m_code));
    tiles.last()->setObjectName(QStringLiteral("fin-fines-tile"));

    // These two bring the section to four tiles, which fill one row on a wide screen.
    if (m_summary.canSeeProfit) {
        tiles.append(costTile());
        // Missing expenses show as 0 in the value, but the comparison below gets the optional
        // itself and so leaves its line out.
        KpiTile::Figure expenses = figure_blocks::kpi(t(u"k_expenses"), money(m_code, now.expensesMinor.value_or(0)),
                                                      changes.expensesBp, false);
        expenses.valueKey = QStringLiteral("fin-expenses");
        expenses.compareLine =
            cmp(now.expensesMinor, previousOf(m_summary, &PeriodTotals::expensesMinor), changes.expensesBp);
        tiles.append(new KpiTile(expenses, m_code));
    }
    m_column->addWidget(new SectionTitle(t(u"s_costs"), m_code));
    m_column->addWidget(new KpiGrid(tiles));
}

void OverviewBody::addBreakdown()
{
    const RpStrings t = RpStrings::of(m_code);
    const QList<PeriodTotals::ExpenseSlice> slices =
        m_summary.current.expensesByCategory.value_or(QList<PeriodTotals::ExpenseSlice>{});
    // Leaves before the title is added, so a period without expense categories does not get an
    // empty section.
    if (slices.isEmpty())
        return;
    const QList<QColor> palette = charts::donutPalette(vm(this));
    QList<DonutSlice> ring;
    QList<QWidget*> legend;
    for (qsizetype i = 0; i < slices.size(); ++i) {
        // Colours repeat when there are more slices than colours: with a palette of 6, the slice
        // at index 6 takes colour 0 again. The palette must hold at least one colour, or the
        // remainder would divide by zero. Ring and legend share the colour found here.
        const QColor color = palette[i % palette.size()];
        ring.append({slices[i].amountMinor, color});
        // The category is part of the text's key: a category of rent looks up cat_rent.
        legend.append(new LegendRow(color, t(QStringLiteral("cat_") + slices[i].category),
                                    money(m_code, slices[i].amountMinor), m_code));
    }
    auto* donut = new DonutChart(100, t(u"s_expense_split"));
    donut->setObjectName(QStringLiteral("fin-expense-donut"));
    // The amount passed with the ring is the summary's expense total, not a sum of the slices.
    donut->set(ring, money(m_code, m_summary.current.expensesMinor.value_or(0)), m_code);
    m_column->addWidget(new SectionTitle(t(u"s_expense_split"), m_code));
    m_column->addWidget(figure_blocks::card(figure_blocks::chartWithLegend(donut, legend)));
}

void OverviewBody::addProfit()
{
    const RpStrings t = RpStrings::of(m_code);
    const PeriodTotals& now = m_summary.current;
    const FinanceSummary::Changes changes = m_summary.changes.value_or(FinanceSummary::Changes{});
    const QString dash = kOverviewDash;

    KpiTile::Figure gross =
        figure_blocks::kpi(t(u"k_gross_profit"), moneyOrDash(m_code, now.grossProfitMinor), changes.grossProfitBp);
    // The margin is written only beside a known gross profit; otherwise the hint explains the dash
    // by the missing cost. The dash is also handed to percent for a margin that is missing on its
    // own.
    gross.hint = now.grossProfitMinor ? t(u"k_gross_margin") + QStringLiteral(": ") + percent(now.grossMarginBp, dash)
                                      : t(u"k_cost_none");
    gross.valueKey = QStringLiteral("fin-gross");
    gross.compareLine =
        cmp(now.grossProfitMinor, previousOf(m_summary, &PeriodTotals::grossProfitMinor), changes.grossProfitBp);

    KpiTile::Figure net = figure_blocks::kpi(t(u"k_net"), moneyOrDash(m_code, now.netMinor), changes.netBp);
    net.hint =
        now.netMinor ? t(u"k_net_margin") + QStringLiteral(": ") + percent(now.netMarginBp, dash) : t(u"k_cost_none");
    // Only a loss is coloured; a net of zero or an unknown one keeps the normal text colour.
    if (now.netMinor && *now.netMinor < 0)
        net.valueColor = vm(this).error;
    net.highlighted = true;
    net.valueKey = QStringLiteral("fin-net");
    net.compareLine = cmp(now.netMinor, previousOf(m_summary, &PeriodTotals::netMinor), changes.netBp);
    auto* netTile = new KpiTile(net, m_code);
    netTile->setObjectName(QStringLiteral("fin-net-tile"));

    m_column->addWidget(new SectionTitle(t(u"s_profit"), m_code));
    // The grid's column count depends on its width alone, so on a wide screen these two take half
    // of the row and are not stretched across it.
    m_column->addWidget(new KpiGrid({new KpiTile(gross, m_code), netTile}));
    m_column->addWidget(figure_blocks::note(t(u"k_net_formula"), m_code));
}

void OverviewBody::addTrend()
{
    const RpStrings t = RpStrings::of(m_code);
    // Net needs both the right to see profit and a known cost for the period. Without either, the
    // chart gets no net series and the legend has sales alone.
    const bool withNet = m_summary.canSeeProfit && m_summary.current.cost.minor.has_value();
    QStringList labels;
    QList<qint64> sales;
    charts::NetDays net;
    // Ends as the highest point of the series shown, and never below 0: sales of 500 and 300 with
    // nets of 120 and -50 give 500. Net counts only when it is shown.
    qint64 top = 0;
    for (const FinanceSummary::SeriesDay& day : m_summary.series) {
        // The chart writes the first and last days as the platform sends them, "yyyy-MM-dd".
        labels.append(day.day);
        sales.append(day.salesMinor);
        top = std::max(top, day.salesMinor);
        // Added for each day even when empty, so that the net, the label and the sales of a day
        // share one index.
        net.append(day.netMinor);
        if (withNet && day.netMinor)
            top = std::max(top, *day.netMinor);
    }
    auto* chart = new TrendChart(t(u"s_trend"));
    chart->setObjectName(QStringLiteral("fin-trend"));
    chart->set(labels, sales, withNet ? std::optional(net) : std::nullopt, money(m_code, top), m_code);
    auto* inside = new QWidget;
    QVBoxLayout* column = flushColumn(inside, 8);
    column->addWidget(chart);
    auto* legend = new QHBoxLayout;
    legend->setSpacing(16);
    // The legend gives the period's totals, not the peak passed to the chart. The stretch of 1 on
    // each entry shares the width evenly when net is there too.
    legend->addWidget(
        new LegendRow(charts::accentRed, t(u"lg_sales"), money(m_code, m_summary.current.salesMinor), m_code), 1);
    if (withNet) {
        auto* netLegend =
            new LegendRow(vm(this).chartNavy, t(u"lg_net"), moneyOrDash(m_code, m_summary.current.netMinor), m_code);
        netLegend->setObjectName(QStringLiteral("fin-trend-net"));
        legend->addWidget(netLegend, 1);
    }
    column->addLayout(legend);
    m_column->addWidget(new SectionTitle(t(u"s_trend"), m_code));
    m_column->addWidget(figure_blocks::card(inside));
}

void OverviewBody::addDailyTable()
{
    const RpStrings t = RpStrings::of(m_code);
    QList<QWidget*> rows;
    // Walks the series from its end and stops once dailyRows rows are made. Skipped days do not
    // count towards the limit, so the table can reach further back than that many days.
    for (auto day = m_summary.series.crbegin(); day != m_summary.series.crend() && rows.size() < dailyRows; ++day) {
        // A day needs an order or an expense to be listed, and missing expenses count as none.
        if (day->ordersCount < 1 && day->expensesMinor.value_or(0) < 1)
            continue;
        // Numbers the rows kept, not the days: if the last day is skipped, the one before it gets
        // fin-day-0.
        const QString i = QString::number(rows.size());
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 2, 0, 2);
        line->setSpacing(12);
        // The day and its orders on the start side, the amounts on the end side, whatever the
        // direction of each text (a date alone reads left to right).
        auto* start = new QVBoxLayout;
        start->setSpacing(0);
        for (QLabel* label : {figure_blocks::token(ltrIsolate(day->day), vm(this).text, m_code, VmTextRole::bodyMedium,
                                                   0, QStringLiteral("fin-day-") + i),
                              figure_blocks::token(words::orders.fill(m_code, day->ordersCount), vm(this).textMuted,
                                                   m_code, VmTextRole::bodySmall)}) {
            alignToReadingSide(label);
            start->addWidget(label);
        }
        // The stretch gives the spare width to this side, which holds the amounts against the end
        // of the row.
        line->addLayout(start, 1);
        auto* end = new QVBoxLayout;
        end->setSpacing(0);
        const auto addAmount = [end](QLabel* amount) {
            amount->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
            alignToReadingSide(amount);
            end->addWidget(amount);
        };
        addAmount(figure_blocks::token(money(m_code, day->salesMinor), vm(this).text, m_code, VmTextRole::bodyMedium,
                                       700, QStringLiteral("fin-day-sales-") + i));
        // A day's net may be missing on its own, so the value is tested as well as the right to
        // see it; without it the row has only its sales on this side.
        if (m_summary.canSeeProfit && day->netMinor) {
            const QColor color = *day->netMinor < 0 ? vm(this).error : vm(this).textMuted;
            addAmount(figure_blocks::token(money(m_code, *day->netMinor), color, m_code, VmTextRole::bodySmall, 0,
                                           QStringLiteral("fin-day-net-") + i));
        }
        line->addLayout(end);
        rows.append(row);
    }
    // With no day listed there is no card at all, not even an empty one.
    if (rows.isEmpty())
        return;
    auto* table = figure_blocks::card(figure_blocks::dividedRows(rows));
    table->setObjectName(QStringLiteral("fin-daily"));
    m_column->addWidget(table);
}

} // namespace velmora
