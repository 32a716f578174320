/*
 * Lays out one analytics answer as a column of titled sections, built once in the constructor. The
 * column is made first, together with the exports, and each add method then appends its section to
 * it, so the order of the calls is the order on screen. Item and category rows are created through
 * LazyRows from copies of the data, while the charts and rate tiles are built at once. The body
 * has no way to update itself; another answer needs another body.
 */
#include "velmora_restaurant/finance/ui/analytics_body.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/lazy_rows.h"
#include "velmora_foundation/ui/section_title.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_restaurant/finance/domain/report_file_name.h"
#include "velmora_restaurant/finance/domain/report_reading.h"
#include "velmora_restaurant/finance/l10n/finance_counts.h"
#include "velmora_restaurant/finance/l10n/rp_strings.h"
#include "velmora_restaurant/finance/ui/chart_geometry.h"
#include "velmora_restaurant/finance/ui/donut_chart.h"
#include "velmora_restaurant/finance/ui/figure_blocks.h"
#include "velmora_restaurant/finance/ui/figure_text.h"
#include "velmora_restaurant/finance/ui/heatmap.h"
#include "velmora_restaurant/finance/ui/item_rank_row.h"
#include "velmora_restaurant/finance/ui/kpi_grid.h"
#include "velmora_restaurant/finance/ui/kpi_tile.h"
#include "velmora_restaurant/finance/ui/legend_row.h"
#include "velmora_restaurant/finance/ui/report_numbers.h"
#include "velmora_restaurant/finance/ui/rp_row.h"
#include "velmora_restaurant/finance/ui/simple_bars.h"

#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// Stands in for a figure that has no value, so that it is not read as 0.
const QString kAnalyticsDash = QStringLiteral("\u2014");

QWidget* analyticsChartCard(QWidget* chart)
{
    return figure_blocks::card(chart);
}

} // namespace

// Keeps its own copy of the answer and the language code, so neither argument needs to outlive the
// call.
AnalyticsBody::AnalyticsBody(const Analytics& analytics, const QString& languageCode, std::function<ReportDoc()> doc,
                             LocaleController* locale, QWidget* parent)
    : QWidget{parent}, m_analytics{analytics}, m_code{languageCode}
{
    const RpStrings t = RpStrings::of(m_code);
    // Must come before the add methods, which all append to m_column without checking it.
    m_column = figure_blocks::reportColumn(
        this, std::move(doc), reportFileBase(QStringLiteral("velmora-analytics"), m_analytics.from, m_analytics.to),
        QStringLiteral("fin-an"), locale);
    // Only the best sellers decide whether this message appears. The channels, hours, weekdays and
    // rates below are added in either case.
    if (m_analytics.topItems.isEmpty())
        m_column->addWidget(figure_blocks::messageCard(t(u"a_empty"), m_code, QStringLiteral("fin-analytics-empty")));
    addChannels();
    if (!m_analytics.topItems.isEmpty()) {
        m_column->addWidget(new SectionTitle(t(u"a_top"), m_code));
        m_column->addWidget(figure_blocks::card(items(m_analytics.topItems, QStringLiteral("fin-top"))));
    }
    // The title is added together with its list, so an empty list leaves no heading behind.
    if (!m_analytics.leastSold.isEmpty()) {
        m_column->addWidget(new SectionTitle(t(u"a_least"), m_code));
        m_column->addWidget(figure_blocks::card(items(m_analytics.leastSold, QStringLiteral("fin-least"))));
    }
    addCategories();
    addPeaks();
    addRates();
}

// Shows in-store and online sales as a two-part donut with a legend that gives the amounts.
void AnalyticsBody::addChannels()
{
    const RpStrings t = RpStrings::of(m_code);
    const Channels& channels = m_analytics.channels;
    auto* donut = new DonutChart(110, t(u"s_channels"));
    donut->setObjectName(QStringLiteral("fin-an-channels"));
    // The parts use the same colours as the legend rows below; change them together. When no
    // online share can be given, the text falls back to 0%.
    donut->set({{channels.inStore.salesMinor, vm(this).chartNavy}, {channels.online.salesMinor, charts::accentRed}},
               figure_text::onlineShare(channels.inStore.salesMinor, channels.online.salesMinor)
                   .value_or(QStringLiteral("0%")),
               m_code);
    const QList<QWidget*> legend{
        new LegendRow(vm(this).chartNavy, t(u"ch_in_store"), money(m_code, channels.inStore.salesMinor), m_code),
        new LegendRow(charts::accentRed, t(u"ch_online"), money(m_code, channels.online.salesMinor), m_code)};
    m_column->addWidget(new SectionTitle(t(u"s_channels"), m_code));
    m_column->addWidget(figure_blocks::card(figure_blocks::chartWithLegend(donut, legend)));
}

// Returns the container at once; its rows are added to it later by the function given to LazyRows.
QWidget* AnalyticsBody::items(const QList<Analytics::ItemStat>& list, const QString& keyPrefix) const
{
    auto* rows = new QWidget;
    QVBoxLayout* column = flushColumn(rows, 0);
    // Made as the tab is scrolled: a long list never holds the window.
    auto* lazy = new LazyRows(
        rows, [rows, column, list, keyPrefix, code = m_code, canSeeProfit = m_analytics.canSeeProfit](int i) {
            const RpStrings t = RpStrings::of(code);
            const Analytics::ItemStat& item = list[i];
            ItemRankRow::Content content;
            // The rank counts from 1 but the object name from 0: the first best seller shows rank
            // 1 and is named fin-top-0.
            content.rank = num(i + 1);
            content.name = item.nameIn(code);
            // Two conditions must hold: the reader may see profits, and this item has one.
            // Otherwise the field stays as it was constructed.
            if (canSeeProfit && item.profitMinor)
                content.profit = t(u"a_profit", {{QStringLiteral("m"), money(code, *item.profitMinor)}});
            content.quantity = timesCount(item.quantity);
            content.sales = money(code, item.salesMinor);
            // The second argument is false for the first row only, as that row has none above it.
            auto* row = new ItemRankRow(std::move(content), i > 0, code, rows);
            row->setObjectName(keyPrefix + u'-' + QString::number(i));
            column->addWidget(row);
        });
    // The row function indexes the list without a check, so the count must be the size of the very
    // list it captured.
    lazy->setCount(int(list.size()));
    return rows;
}

void AnalyticsBody::addCategories()
{
    // Leaves before anything is added, so that neither the title nor the profit note stands
    // without rows.
    if (m_analytics.categories.isEmpty())
        return;
    const RpStrings t = RpStrings::of(m_code);
    auto* list = new QWidget;
    QVBoxLayout* column = flushColumn(list, 0);
    // Captures copies of the categories and settings rather than this, so making a row later does
    // not reach back into the body.
    auto* lazy = new LazyRows(list, [column, categories = m_analytics.categories, code = m_code,
                                     canSeeProfit = m_analytics.canSeeProfit](int index) {
        const Analytics::CategoryStat& category = categories[index];
        // The hint is the quantity alone, or the quantity and the profit joined by a dot when the
        // profit may be seen and is known.
        QString hint = timesCount(category.quantity);
        if (canSeeProfit && category.profitMinor)
            hint += QStringLiteral(" · ") +
                    RpStrings::of(code)(u"a_profit", {{QStringLiteral("m"), money(code, *category.profitMinor)}});
        column->addWidget(new RpRow(category.category, money(code, category.salesMinor), false, hint, code));
    });
    lazy->setCount(int(m_analytics.categories.size()));
    m_column->addWidget(new SectionTitle(t(u"a_categories"), m_code));
    m_column->addWidget(figure_blocks::card(list));
    // Depends on the permission alone, so the note is present even if no category carries a
    // profit.
    if (m_analytics.canSeeProfit)
        m_column->addWidget(figure_blocks::note(t(u"a_est_note"), m_code, QStringLiteral("fin-est-note")));
}

// Adds three charts: orders by hour, by weekday, and by both. The weekday labels are built once
// and serve the last two.
void AnalyticsBody::addPeaks()
{
    const RpStrings t = RpStrings::of(m_code);
    QList<qint64> hours;
    QStringList hourLabels;
    int busiest = 0;
    for (int hour = 0; hour < 24; ++hour) {
        hours.append(m_analytics.hours[size_t(hour)]);
        // Only 0, 3, 6 and so on up to 21 are written, to leave room between them. The other hours
        // get an empty string, so the label list keeps 24 entries in step with the bars.
        hourLabels.append(hour % 3 == 0 ? QString::number(hour) : QString());
        busiest = std::max(busiest, m_analytics.hours[size_t(hour)]);
    }
    // The number added to the title is the highest count of any hour, not the hour it fell in:
    // counts of 4, 9 and 2 give 9. With no orders at all it is a dash.
    auto* hourBars = new SimpleBars(t(u"a_peak_hours") + QStringLiteral(": ") +
                                    (busiest > 0 ? QString::number(busiest) : kAnalyticsDash));
    hourBars->setObjectName(QStringLiteral("fin-hours"));
    hourBars->set(hours, hourLabels, m_code);
    m_column->addWidget(new SectionTitle(t(u"a_peak_hours"), m_code));
    m_column->addWidget(analyticsChartCard(hourBars));

    QList<qint64> days;
    QStringList dayLabels;
    for (int day = 0; day < 7; ++day) {
        days.append(m_analytics.weekdays[size_t(day)]);
        // The array index runs from 0 to 6, while the weekday labels are numbered from 1 to 7.
        dayLabels.append(figure_text::weekdayLabel(t, day + 1));
    }
    auto* dayBars = new SimpleBars(t(u"a_peak_days"));
    dayBars->setObjectName(QStringLiteral("fin-weekdays"));
    dayBars->set(days, dayLabels, m_code);
    m_column->addWidget(new SectionTitle(t(u"a_peak_days"), m_code));
    m_column->addWidget(analyticsChartCard(dayBars));

    QList<QList<int>> grid;
    // Copies each fixed array of 24 hours into the list type the heat map takes. The rows must
    // follow the same weekday order as dayLabels.
    for (const std::array<int, 24>& row : m_analytics.matrix)
        grid.append(QList<int>(row.begin(), row.end()));
    auto* heat = new Heatmap(t(u"a_heat"));
    heat->setObjectName(QStringLiteral("fin-heatmap"));
    heat->set(grid, dayLabels, m_code);
    m_column->addWidget(new SectionTitle(t(u"a_heat"), m_code));
    m_column->addWidget(analyticsChartCard(heat));
}

// Builds four tiles. Each figure is completed, hint and key included, before its tile is made from
// it.
void AnalyticsBody::addRates()
{
    const RpStrings t = RpStrings::of(m_code);
    const Analytics::Rates& rates = m_analytics.rates;
    QList<QWidget*> tiles;
    // A rate without a value shows a dash, yet the hint still gives the count behind it.
    KpiTile::Figure rejection =
        figure_blocks::kpi(t(u"a_rejection_rate"), bpText(rates.rejectionBp).value_or(kAnalyticsDash));
    rejection.hint = t(u"a_rejected") + QStringLiteral(": ") + num(rates.rejectedCount);
    rejection.valueKey = QStringLiteral("fin-rejection");
    tiles.append(new KpiTile(rejection, m_code));

    KpiTile::Figure cancellation =
        figure_blocks::kpi(t(u"a_cancel_rate"), bpText(rates.cancellationBp).value_or(kAnalyticsDash));
    cancellation.hint = t(u"a_cancelled") + QStringLiteral(": ") + num(rates.cancelledCount);
    cancellation.valueKey = QStringLiteral("fin-cancellation");
    tiles.append(new KpiTile(cancellation, m_code));

    KpiTile::Figure placed = figure_blocks::kpi(t(u"a_placed"), num(rates.placedCount));
    // The hint is left out at 0, so it appears only when some orders went unanswered.
    if (rates.noResponseCount >= 1)
        placed.hint = t(u"a_no_response") + QStringLiteral(": ") + num(rates.noResponseCount);
    placed.valueKey = QStringLiteral("fin-placed");
    tiles.append(new KpiTile(placed, m_code));

    // Begins with the wording for no preparation time and replaces it only when an average is
    // present. The hint then tells how many orders the average rests on.
    KpiTile::Figure prep = figure_blocks::kpi(t(u"a_prep"), t(u"a_prep_none"));
    if (m_analytics.prepAvgMinutes) {
        prep.value = t(u"a_minutes", {{QStringLiteral("n"), num(*m_analytics.prepAvgMinutes)}});
        prep.hint = finance_counts::fromOrders.fill(m_code, m_analytics.prepSamples);
    }
    prep.valueKey = QStringLiteral("fin-prep");
    tiles.append(new KpiTile(prep, m_code));

    m_column->addWidget(new SectionTitle(t(u"a_rates"), m_code));
    m_column->addWidget(new KpiGrid(tiles));
}

} // namespace velmora
