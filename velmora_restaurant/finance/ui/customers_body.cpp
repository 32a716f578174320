/*
 * Turns one customers report into a column of cards, tiles and rows, all laid out from the
 * constructor. Each add method appends its section to m_column, so the order of the calls is the
 * order on screen. Numbers come from the copy in m_report and words from RpStrings for m_code.
 * Nothing here updates a body in place: another report or language needs a new one. The top
 * customers' rows are the exception to building at once, as they are made on request from the same
 * copy.
 */
#include "velmora_restaurant/finance/ui/customers_body.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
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
#include "velmora_restaurant/finance/ui/figure_blocks.h"
#include "velmora_restaurant/finance/ui/figure_text.h"
#include "velmora_restaurant/finance/ui/kpi_grid.h"
#include "velmora_restaurant/finance/ui/kpi_tile.h"
#include "velmora_restaurant/finance/ui/legend_row.h"
#include "velmora_restaurant/finance/ui/report_numbers.h"
#include "velmora_restaurant/finance/ui/rp_row.h"
#include "velmora_restaurant/finance/ui/simple_bars.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

// The report and the language code are copied, because rows are still built from them after the
// constructor has returned. m_column must be set before the first add method runs, since each of
// them appends to it.
CustomersBody::CustomersBody(const CustomersReport& report, const QString& languageCode, std::function<ReportDoc()> doc,
                             LocaleController* locale, QWidget* parent)
    : QWidget{parent}, m_report{report}, m_code{languageCode}
{
    const RpStrings t = RpStrings::of(m_code);
    // The export goes in as a function rather than a finished document, and the file's base name
    // is made from the report's own period.
    m_column = figure_blocks::reportColumn(
        this, std::move(doc), reportFileBase(QStringLiteral("velmora-customers"), m_report.from, m_report.to),
        QStringLiteral("fin-cust"), locale);
    addSignups();
    addBuyers();
    addTopCustomers();
    // Added here and not in addTopCustomers, which returns early on an empty list; the note
    // therefore stands under the message card as well.
    m_column->addWidget(figure_blocks::note(t(u"c_phone_note"), m_code));
    addPoints();
    m_column->addWidget(figure_blocks::note(t(u"c_points_note"), m_code));
}

// Adds two headline tiles, then a card that splits the sign-ups by source, then the daily bars
// when there are days to draw. The three sources are shown as the report gives them and are not
// checked against the total.
void CustomersBody::addSignups()
{
    const RpStrings t = RpStrings::of(m_code);
    KpiTile::Figure signups = figure_blocks::kpi(t(u"c_signups"), num(m_report.signupsTotal));
    signups.highlighted = true;
    signups.valueKey = QStringLiteral("fin-signups");
    KpiTile::Figure scans = figure_blocks::kpi(t(u"c_scans"), num(m_report.scans));
    // The unique visitors have no tile of their own on screen; they stand as the hint under the
    // scans, as in "label: 40".
    scans.hint = t(u"c_unique") + QStringLiteral(": ") + num(m_report.uniqueVisitors);
    scans.valueKey = QStringLiteral("fin-scans");
    m_column->addWidget(new SectionTitle(t(u"c_signups"), m_code));
    m_column->addWidget(new KpiGrid({new KpiTile(signups, m_code), new KpiTile(scans, m_code)}));

    auto* sources = new QWidget;
    QVBoxLayout* column = flushColumn(sources, 0);
    column->addWidget(new RpRow(t(u"c_via_invite"), num(m_report.signupsViaInviteQr), false, std::nullopt, m_code));
    column->addWidget(new RpRow(t(u"c_via_table"), num(m_report.signupsViaTableQr), false, std::nullopt, m_code));
    column->addWidget(new RpRow(t(u"c_via_other"), num(m_report.signupsOther), false, std::nullopt, m_code));
    m_column->addWidget(figure_blocks::card(sources));

    // Without days the whole trend goes, its title included. Days that are present with a count of
    // 0 still pass this check and are drawn.
    if (m_report.signupsByDay.isEmpty())
        return;
    // Only the counts go to the chart, in the list's order, so the first bar is the list's first
    // day. as_const keeps the loop from detaching a shared Qt container.
    QList<qint64> days;
    for (const auto& [day, count] : std::as_const(m_report.signupsByDay))
        days.append(count);
    auto* bars = new SimpleBars(t(u"c_signup_trend"));
    bars->setObjectName(QStringLiteral("fin-signup-bars"));
    bars->set(days, {}, m_code);
    m_column->addWidget(new SectionTitle(t(u"c_signup_trend"), m_code));
    m_column->addWidget(figure_blocks::card(bars));
}

// Shows returning against new customers as a ring with a legend. The ring and the legend rows must
// use the same colour for the same group, or the legend would point at the wrong slice.
void CustomersBody::addBuyers()
{
    const RpStrings t = RpStrings::of(m_code);
    // A report without a rate gives a dash, which then stands both in the middle of the ring and
    // in its accessible label.
    const QString rate = bpText(m_report.returningBp).value_or(QStringLiteral("\u2014"));
    auto* donut = new DonutChart(110, t(u"c_return_rate") + QStringLiteral(": ") + rate);
    donut->setObjectName(QStringLiteral("fin-buyers-donut"));
    // Slices run clockwise from the top in the order given, so the returning customers come first
    // here, as they do in the legend.
    donut->set({{m_report.buyersReturning, vm(this).chartNavy}, {m_report.buyersNew, charts::accentRed}}, rate, m_code);
    // The total is a plain RpRow without a colour because no slice stands for it.
    const QList<QWidget*> legend{
        new LegendRow(vm(this).chartNavy, t(u"c_returning"), num(m_report.buyersReturning), m_code),
        new LegendRow(charts::accentRed, t(u"c_new"), num(m_report.buyersNew), m_code),
        new RpRow(t(u"c_buyers"), num(m_report.buyersTotal), true, std::nullopt, m_code)};
    m_column->addWidget(new SectionTitle(t(u"c_buyers"), m_code));
    m_column->addWidget(figure_blocks::card(figure_blocks::chartWithLegend(donut, legend)));
}

// The title is added before the check, so an empty period still shows which list is empty.
void CustomersBody::addTopCustomers()
{
    const RpStrings t = RpStrings::of(m_code);
    m_column->addWidget(new SectionTitle(t(u"c_top"), m_code));
    if (m_report.topCustomers.isEmpty()) {
        m_column->addWidget(figure_blocks::messageCard(t(u"c_empty"), m_code, QStringLiteral("fin-customers-empty")));
        return;
    }
    // Made as the tab is scrolled: a long list never holds the window.
    m_column->addWidget(figure_blocks::card(figure_blocks::lazyDividedRows(
        int(m_report.topCustomers.size()), [this](int index) { return topCustomerRow(index); })));
}

// Builds the row for one place in the list: the rank, the name over a line of details, and the
// sales at the end. The index must lie within topCustomers, since it is used without a check. The
// row is made without a parent and is left to the caller to place.
QWidget* CustomersBody::topCustomerRow(int i) const
{
    const RpStrings t = RpStrings::of(m_code);
    const VmColors& colors = vm(nullptr);
    const CustomersReport::TopCustomer& customer = m_report.topCustomers[i];
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    line->setSpacing(10);
    // The rank is the place in the list plus one, so index 0 reads 1; the list is taken as already
    // sorted.
    line->addWidget(figure_blocks::token(num(i + 1), colors.textMuted, m_code, VmTextRole::bodySmall), 0, Qt::AlignTop);
    auto* who = new QVBoxLayout;
    who->setSpacing(0);
    // A customer without a name gets the general word, not the phone as in the export, because the
    // phone has its own place in the line below.
    QLabel* whoName =
        figure_blocks::text(customer.name.value_or(t(u"c_no_name")), colors.text, m_code, VmTextRole::bodyMedium, 600,
                            QStringLiteral("fin-top-customer-") + QString::number(i));
    alignToReadingSide(whoName);
    who->addWidget(whoName);
    // The order count is always there, the other parts only when they apply. Joining puts the dot
    // between parts only: three parts get two dots, and a lone count gets none.
    QStringList parts{finance_counts::orders.fill(m_code, customer.ordersCount)};
    // The isolate keeps the phone's digits and signs in order inside a right-to-left line.
    if (customer.phone)
        parts.append(ltrIsolate(*customer.phone));
    if (customer.invitedByMe)
        parts.append(t(u"c_invited"));
    QLabel* whoLine =
        figure_blocks::text(parts.join(QStringLiteral(" · ")), colors.textMuted, m_code, VmTextRole::bodySmall, 0,
                            QStringLiteral("fin-top-customer-line-") + QString::number(i));
    alignToReadingSide(whoLine);
    who->addWidget(whoLine);
    // The stretch gives the spare width to the name column, which keeps the sales at the far edge
    // of every row.
    line->addLayout(who, 1);
    line->addWidget(
        figure_blocks::token(money(m_code, customer.salesMinor), colors.text, m_code, VmTextRole::bodyMedium, 700), 0,
        Qt::AlignTop);
    return row;
}

// Adds four tiles in one grid, each amount going through pointsText so that all four read alike.
// Only the earned points are highlighted.
void CustomersBody::addPoints()
{
    const RpStrings t = RpStrings::of(m_code);
    KpiTile::Figure earned =
        figure_blocks::kpi(t(u"c_points_earned"), figure_text::pointsText(t, m_report.pointsEarnedMinor));
    earned.highlighted = true;
    earned.valueKey = QStringLiteral("fin-points-earned");
    KpiTile::Figure pending =
        figure_blocks::kpi(t(u"c_points_pending"), figure_text::pointsText(t, m_report.pointsPendingMinor));
    pending.valueKey = QStringLiteral("fin-points-pending");
    KpiTile::Figure invited =
        figure_blocks::kpi(t(u"c_points_invited"), figure_text::pointsText(t, m_report.pointsFromInvitedMinor));
    // This number is worded as orders, with the same plural forms as the order count of a top
    // customer.
    invited.hint = finance_counts::orders.fill(m_code, m_report.fromQrInvitedCustomers);
    invited.valueKey = QStringLiteral("fin-points-invited");
    KpiTile::Figure balance =
        figure_blocks::kpi(t(u"c_points_balance"), figure_text::pointsText(t, m_report.pointsBalanceMinor));
    balance.valueKey = QStringLiteral("fin-points-balance");
    m_column->addWidget(new SectionTitle(t(u"c_points"), m_code));
    m_column->addWidget(new KpiGrid({new KpiTile(earned, m_code), new KpiTile(pending, m_code),
                                     new KpiTile(invited, m_code), new KpiTile(balance, m_code)}));
}

} // namespace velmora
