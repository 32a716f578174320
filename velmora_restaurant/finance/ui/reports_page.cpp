/*
 * Shows the finance screen as a title, a row of tab chips and one body at a time. A chip click, a
 * change in the FinanceController and a change of language or theme all lead to rebuild(), which
 * works out the visible tabs, updates the chips and replaces the body when the tab to show differs
 * from the one on screen. makeBody() creates the widget for a tab and gives the tabs with a period
 * a callback to custom(). That callback asks for a date range in a coroutine and hands the chosen
 * days to the controller, which the tabs share.
 */
#include "velmora_restaurant/finance/ui/reports_page.h"

#include "velmora_foundation/core/restaurant/algiers_calendar.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/date_range_dialog.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/finance/domain/finance_log_tag.h"
#include "velmora_restaurant/finance/l10n/rp_strings.h"
#include "velmora_restaurant/finance/l10n/sales_texts.h"
#include "velmora_restaurant/finance/state/finance_controller.h"
#include "velmora_restaurant/finance/state/reports_controller.h"
#include "velmora_restaurant/finance/ui/analytics_tab.h"
#include "velmora_restaurant/finance/ui/customers_tab.h"
#include "velmora_restaurant/finance/ui/expenses_tab.h"
#include "velmora_restaurant/finance/ui/overview_tab.h"
#include "velmora_restaurant/finance/ui/sales_reports_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace velmora {

namespace {

// The chips are made in this order and rebuild() matches m_chips[i] with kTabs[i], so both must
// keep the same order and length.
constexpr std::array<ReportsPage::Tab, 5> kTabs{ReportsPage::Tab::overview, ReportsPage::Tab::sales,
                                                ReportsPage::Tab::expenses, ReportsPage::Tab::customers,
                                                ReportsPage::Tab::analytics};

// An empty text, another format or an impossible day such as 2023-02-30 gives an invalid date, and
// the fallback is used.
QDate dayOr(const QString& text, QDate fallback)
{
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? day : fallback;
}

} // namespace

ReportsPage::ReportsPage(ReportsController& reports, FinanceController& finance, QString restaurantName,
                         LocaleController* locale, const Clock& clock, QWidget* parent)
    : QWidget{parent}, m_reports{&reports}, m_finance{&finance},
      m_restaurantName{std::move(restaurantName)}, m_locale{locale}, m_clock{clock}
{
    setObjectName(QStringLiteral("reports-page"));
    // The whole page at most 900 wide, centred.
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 0);
    auto* column = new QWidget(this);
    column->setMaximumWidth(900);
    outer->addWidget(column, 1);
    QVBoxLayout* layout = flushColumn(column, 12);

    m_title = new QLabel(column);
    m_title->setObjectName(QStringLiteral("reports-title"));
    layout->addWidget(m_title);

    auto* chipRow = new QWidget(column);
    auto* chips = new FlowLayout(chipRow, 8, 8);
    for (const Tab tab : kTabs) {
        auto* chip = new VmChipButton(chipRow);
        chip->setObjectName(QStringLiteral("reports-tab-") + nameOf(tab));
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        connect(chip, &QPushButton::clicked, this, [this, tab] { select(tab); });
        chips->addWidget(chip);
        m_chips.append(chip);
    }
    layout->addWidget(chipRow);

    m_bodyLayout = new QVBoxLayout;
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the body all the height left under the title and the chips.
    layout->addLayout(m_bodyLayout, 1);

    // A new summary can change which tabs are visible, so the whole page is checked again on each
    // change.
    connect(&finance, &FinanceController::changed, this, &ReportsPage::rebuild);
    followLanguageAndTheme(this, locale, &ReportsPage::rebuild, &ReportsPage::restyle);
    // Must come last: rebuild() uses the title, the chips and the body layout without testing
    // them.
    rebuild();
}

ReportsPage::~ReportsPage()
{
    // The tabs go before the page; nothing the controller says meanwhile reaches a page half gone.
    if (m_finance)
        disconnect(m_finance, nullptr, this, nullptr);
    // Left to the QWidget destructor, the body would be deleted after the members of this class
    // are gone; here the page is still whole.
    if (m_body)
        delete m_body;
}

FinanceController& ReportsPage::finance() const
{
    return *m_finance;
}

// The name goes into object names and text keys alike: `sales` gives `reports-tab-sales` and
// `tab_sales`. Overview leaves the switch and shares the last return, which also covers a value
// outside the enum.
QString ReportsPage::nameOf(Tab tab)
{
    switch (tab) {
    case Tab::overview:
        break;
    case Tab::sales:
        return QStringLiteral("sales");
    case Tab::expenses:
        return QStringLiteral("expenses");
    case Tab::customers:
        return QStringLiteral("customers");
    case Tab::analytics:
        return QStringLiteral("analytics");
    }
    return QStringLiteral("overview");
}

// The expenses, sales and figure tabs keep their widget through a theme change, and with it
// whatever state it holds.
void ReportsPage::restyle()
{
    // A tab still to come is a few words: made again in the new colours.
    if (m_body && !qobject_cast<ExpensesTab*>(m_body) && !qobject_cast<SalesReportsPage*>(m_body) &&
        !qobject_cast<FigureTab*>(m_body)) {
        discardLater(m_body);
        // With no body left, rebuild() does not stop at the unchanged tab and makes a new one.
        m_body = nullptr;
    }
    rebuild();
}

QString ReportsPage::language() const
{
    // Arabic is the language when the page has no locale controller.
    return m_locale ? m_locale->locale() : QStringLiteral("ar");
}

void ReportsPage::setRestaurantName(QString name)
{
    // Stored for the bodies made later; the one on screen already has its copy of the name and is
    // told below according to its type.
    m_restaurantName = std::move(name);
    if (auto* expenses = qobject_cast<ExpensesTab*>(m_body))
        expenses->setRestaurantName(m_restaurantName);
    if (auto* sales = qobject_cast<SalesReportsPage*>(m_body))
        sales->setRestaurantName(m_restaurantName);
    if (auto* figures = qobject_cast<FigureTab*>(m_body))
        figures->setRestaurantName(m_restaurantName);
}

QList<ReportsPage::Tab> ReportsPage::visibleTabs() const
{
    // Costs and profit are the owner's: the summary says whether this user may see them.
    const auto& summary = m_finance->summary().data;
    // Nothing is hidden until a summary has arrived: the expenses tab goes once a summary says
    // this user may not see profit.
    const bool hidesExpenses = summary && !summary->canSeeProfit;
    QList<Tab> tabs;
    for (const Tab tab : kTabs) {
        if (tab != Tab::expenses || !hidesExpenses)
            tabs.append(tab);
    }
    return tabs;
}

void ReportsPage::select(Tab tab)
{
    // m_tab is the tab asked for; rebuild() decides whether it can be shown.
    m_tab = tab;
    rebuild();
}

void ReportsPage::rebuild()
{
    const QString code = language();
    const RpStrings t = RpStrings::of(code);
    setLayoutDirection(AppL10n::of(code).layoutDirection());
    m_title->setText(t(u"title"));
    WidgetStyle::setTextStyle(m_title, vm(this).text, code, VmTextRole::headlineSmall, true);

    const QList<Tab> visible = visibleTabs();
    // m_tab itself is left alone when its tab is hidden. If expenses was chosen and canSeeProfit
    // turns false, the overview is shown; once it is true again, the page goes back to expenses.
    const Tab effective = visible.contains(m_tab) ? m_tab : Tab::overview;
    for (qsizetype i = 0; i < m_chips.size(); ++i) {
        const Tab tab = kTabs[size_t(i)];
        WidgetStyle::setText(m_chips[i], t(QStringLiteral("tab_") + nameOf(tab)));
        WidgetStyle::setVisible(m_chips[i], visible.contains(tab));
        // A click on the chip of the current tab has just unchecked it, and this checks it again.
        m_chips[i]->setChecked(tab == effective);
    }
    // The same tab keeps its body, so a change in the controller does not throw away the widget
    // the user is working in.
    if (m_body && effective == m_shown)
        return;
    // Another tab: its body is made anew, the old one goes.
    if (m_body)
        discardLater(m_body);
    // Records the tab that is shown, not the one asked for, since the test above has to compare
    // with what is on screen.
    m_shown = effective;
    m_body = makeBody(effective);
    m_bodyLayout->addWidget(m_body);
    // At once, not on the layout's next turn: no frame shows the page without a body.
    if (isVisible())
        m_body->show();
}

// Makes a new widget with the page as parent; placing it in the layout and discarding the one
// before are left to rebuild().
QWidget* ReportsPage::makeBody(Tab tab)
{
    if (tab == Tab::expenses) {
        return new ExpensesTab(
            *m_finance, [this] { custom(); }, m_restaurantName, m_locale, m_clock, this);
    }
    // Without a reports controller the sales tab falls through to the notice at the end. It takes
    // no range callback, unlike the tabs fed by the finance controller.
    if (tab == Tab::sales && m_reports)
        return new SalesReportsPage(*m_reports, m_restaurantName, m_locale, m_clock, this);
    if (tab == Tab::overview)
        return new OverviewTab(
            *m_finance, [this] { custom(); }, m_restaurantName, m_locale, this);
    if (tab == Tab::analytics)
        return new AnalyticsTab(
            *m_finance, [this] { custom(); }, m_restaurantName, m_locale, this);
    if (tab == Tab::customers)
        return new CustomersTab(
            *m_finance, [this] { custom(); }, m_restaurantName, m_locale, this);
    // The other tabs come with their own figures; until then they say so rather than show any.
    auto* soon = new QWidget(this);
    // Named like the body of a real tab, with the tab's name at the end.
    soon->setObjectName(QStringLiteral("reports-body-") + nameOf(tab));
    auto* column = new QVBoxLayout(soon);
    QLabel* text = WidgetStyle::label(soon, "reports-soon");
    text->setAlignment(Qt::AlignCenter);
    text->setText(RpStrings::of(language())(u"st_soon"));
    WidgetStyle::setTextStyle(text, vm(this).textMuted, language(), VmTextRole::bodyLarge);
    column->addWidget(text);
    column->addStretch(1);
    return soon;
}

void ReportsPage::custom()
{
    launchTask(runCustom(this), kFinanceLogTag, this);
}

// Takes a QPointer rather than using `this`, because the page can be destroyed while the dialog is
// open; the pointer kept in the coroutine then becomes null.
QCoro::Task<> ReportsPage::runCustom(QPointer<ReportsPage> self)
{
    // What is needed from the page is read before the co_await, while it is still there.
    const QString code = self->language();
    const QDate today = algiersToday(self->m_clock.now());
    const DayRange range = self->m_finance->range();
    // Opens the dialog on the range now in use, with today in place of an end that cannot be read
    // as a date.
    const DateRange initial{dayOr(range.from, today), dayOr(range.to, today)};
    // The choice runs from 1 January three years back up to today: on 10 June 2025 the first day
    // offered is 1 January 2022.
    auto asking = DateRangeDialog::ask(self, QDate(today.year() - 3, 1, 1), today, sales_texts::customHelp.pick(code),
                                       words::ok.pick(code), words::cancel.pick(code), initial);
    const std::optional<DateRange> chosen = co_await std::move(asking);
    // The page is tested first, as nothing of it may be touched once it is gone. A dialog closed
    // without a range leaves the period as it was.
    if (!self || !chosen)
        co_return;
    // The controller takes the days as text, so both ends are converted with its own iso().
    self->m_finance->setCustom(FinanceController::iso(chosen->first), FinanceController::iso(chosen->last));
}

} // namespace velmora
