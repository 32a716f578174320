/*
 * Shows the expenses of the chosen period as a total and a list of cards, and turns the same data
 * into an export document. The finance controller holds the data: the first showing activates its
 * expenses section, and its change signal leads back to a rebuild that reads the section again.
 * Texts and the total are refreshed on each rebuild that has data, while the cards are replaced
 * only when the list or language differs from what was last laid out. Adding and tapping a card
 * both end in the expense dialog, launched as a task. The controller is held weakly and checked
 * before use, because it may be destroyed before the tab.
 */
#include "velmora_restaurant/finance/ui/expenses_tab.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icon_label_button.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/lazy_rows.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/finance/domain/finance_log_tag.h"
#include "velmora_restaurant/finance/domain/report_file_name.h"
#include "velmora_restaurant/finance/l10n/rp_strings.h"
#include "velmora_restaurant/finance/state/finance_controller.h"
#include "velmora_restaurant/finance/ui/expense_card.h"
#include "velmora_restaurant/finance/ui/expense_dialog.h"
#include "velmora_restaurant/finance/ui/export_buttons.h"
#include "velmora_restaurant/finance/ui/figure_text.h"
#include "velmora_restaurant/finance/ui/kpi_tile.h"
#include "velmora_restaurant/finance/ui/period_bar.h"
#include "velmora_restaurant/finance/ui/section_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

ExpensesTab::ExpensesTab(FinanceController& finance, std::function<void()> onCustom, QString restaurantName,
                         LocaleController* locale, const Clock& clock, QWidget* parent)
    : QWidget{parent}, m_finance{&finance}, m_restaurantName{std::move(restaurantName)}, m_locale{locale}, m_clock{
                                                                                                               clock}
{
    setObjectName(QStringLiteral("reports-body-expenses"));
    QVBoxLayout* layout = scrolledColumn(fillWithScroll(this, Qt::ScrollBarAsNeeded), QMargins(0, 0, 0, 16), 12);
    QWidget* column = layout->parentWidget();

    m_period = new PeriodBar(finance, std::move(onCustom), false, column);
    layout->addWidget(m_period);

    // Asks for a load outright, unlike the activation on showing.
    m_section = new SectionView(QStringLiteral("fin-expenses"), [this] {
        if (m_finance)
            m_finance->load(ReportSection::expenses);
    });
    layout->addWidget(m_section);
    // The stretch takes the spare height, so a short list stays at the top of the tab.
    layout->addStretch(1);

    auto* content = new QWidget;
    QVBoxLayout* contentLayout = flushColumn(content, 12);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    // The plus and the label side by side in the middle, the plus first in the reading direction:
    // the style would put them apart in Arabic on a button this wide.
    m_add = WidgetStyle::button(new IconLabelButton<>(content), addKey);
    m_add->setMinimumHeight(44);
    m_add->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_add, &QPushButton::clicked, this, [this] { open(std::nullopt); });
    actions->addWidget(m_add, 1);
    // Both functions read the controller, language and restaurant name when they are called, not
    // now, so an export follows later changes of period or name. Without loaded data the document
    // is empty.
    const auto document = [this] {
        if (!m_finance || !m_finance->expenses().data)
            return ReportDoc{};
        return doc(language(), *m_finance->expenses().data, m_finance->range(), m_restaurantName);
    };
    const auto fileBase = [this] {
        const DayRange days = m_finance ? m_finance->range() : DayRange{};
        return reportFileBase(QStringLiteral("velmora-expenses"), days.from, days.to);
    };
    m_exports = new ExportButtons(document, fileBase, QStringLiteral("fin-exp"), locale, content);
    actions->addWidget(m_exports);
    contentLayout->addLayout(actions);
    // The key and the highlight are set once here; a rebuild copies the tile's figure and replaces
    // only its label and value.
    KpiTile::Figure total;
    total.valueKey = QString::fromLatin1(totalKey);
    total.highlighted = true;
    m_total = new KpiTile(total, language(), content);
    contentLayout->addWidget(m_total);
    m_list = new QWidget(content);
    m_listLayout = flushColumn(m_list, 8);
    contentLayout->addWidget(m_list);
    // The content was created without a parent and is handed over here once it is complete.
    m_section->setContent(content);

    connect(&finance, &FinanceController::changed, this, &ExpensesTab::rebuild);
    followLanguageAndTheme(this, locale, &ExpensesTab::rebuild, &ExpensesTab::restyle);
    // The first call sets the button's text and icon and the layout direction, none of which is
    // set above. It needs the widgets created before it, so it stays last.
    rebuild();
}

ExpensesTab::~ExpensesTab() = default;

// A theme change leaves list and language equal, which would keep the old cards. Clearing the
// remembered language makes the comparison in the rebuild fail, so they are built anew with the
// current colours.
void ExpensesTab::restyle()
{
    m_shownLanguage.clear();
    rebuild();
}

QString ExpensesTab::language() const
{
    return m_locale ? m_locale->locale() : QStringLiteral("ar");
}

void ExpensesTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first activation loads: the list comes once its tab is first shown.
    if (m_finance)
        m_finance->activate(ReportSection::expenses);
}

// Runs for every change the controller signals as well as for a language change, so it has to be
// cheap to repeat.
void ExpensesTab::rebuild()
{
    if (!m_finance)
        return;
    const QString code = language();
    const RpStrings t = RpStrings::of(code);
    setLayoutDirection(AppL10n::of(code).layoutDirection());
    m_period->rebuild(code);
    const FinanceSection<ExpensesList>& section = m_finance->expenses();
    // The section view is updated before the check for data, so it also learns of a state that has
    // none. The early return below then leaves the total and cards as they were.
    m_section->show(SectionView::of(section), code);

    WidgetStyle::setText(m_add, t(u"e_add"));
    m_add->setIcon(Icons::icon(IconName::add, vm(this).navy));
    if (!section.data)
        return;
    KpiTile::Figure total = m_total->figure();
    total.label = t(u"e_range_total");
    total.value = money(code, section.data->totalInRangeMinor);
    m_total->set(total, code);
    // Signals that leave the list equal keep the existing cards and the rows already built. The
    // same list after a switch from ar to en is rebuilt, since the card texts depend on the
    // language.
    if (m_shown != section.data || m_shownLanguage != code)
        rebuildList(*section.data, code);
}

void ExpensesTab::rebuildList(const ExpensesList& list, const QString& languageCode)
{
    // A copy is kept, not a reference, so the next rebuild can compare it with whatever the
    // controller holds by then.
    m_shown = list;
    m_shownLanguage = languageCode;
    // The first cards go into a list that is not shown yet, so that it is laid out once.
    auto* fresh = new QWidget;
    QVBoxLayout* cards = flushColumn(fresh, 8);
    if (list.items.isEmpty()) {
        QLabel* empty = WidgetStyle::label(nullptr, emptyKey);
        empty->setAlignment(Qt::AlignCenter);
        empty->setText(RpStrings::of(languageCode)(u"e_empty"));
        WidgetStyle::setTextStyle(empty, vm(this).textMuted, languageCode, VmTextRole::bodyMedium);
        cards->addWidget(new VmCard(empty, QMargins(16, 24, 16, 24), std::nullopt, 1, fresh));
    }
    // A long list: the first cards now, the others as the list is scrolled near its end.
    const QList<Expense> items = list.items;
    // The builder runs again later, while scrolling, so it captures its own copy of the items and
    // the language and does not read the controller. The row loader belongs to the new list widget
    // and goes away with it.
    auto* lazy = new LazyRows(fresh, [this, fresh, cards, items, languageCode](int index) {
        const Expense& expense = items.at(index);
        // Each card carries its own copy of the expense, so a tap opens the one it displays.
        auto* card = new ExpenseCard(
            expense, languageCode, [this, expense] { open(expense); }, fresh);
        cards->addWidget(card);
        // In a shown list at once, not on the layout's next turn.
        if (fresh->isVisible())
            card->show();
    });
    // Zero items ask for no cards, which leaves the empty message alone in the column.
    lazy->setCount(int(items.size()));
    // Later: the list may change from a click on one of its own cards.
    while (QLayoutItem* item = m_listLayout->takeAt(0)) {
        // Taking an item out of a layout passes the item to the caller but does not delete its
        // widget, so the two are disposed of separately: the widget later, the item at once.
        if (QWidget* widget = item->widget())
            discardLater(widget);
        delete item;
    }
    m_listLayout->addWidget(fresh);
}

// An empty optional, as the Add button passes, opens the dialog for a new expense; a card passes
// the expense to edit.
void ExpensesTab::open(std::optional<Expense> expense)
{
    if (!m_finance)
        return;
    launchTask(showExpenseDialog(this, m_finance, std::move(expense), m_locale, &m_clock), kFinanceLogTag, this);
}

// Static and fed only by its arguments, so it builds the document without a widget or controller.
ReportDoc ExpensesTab::doc(const QString& languageCode, const ExpensesList& list, const DayRange& range,
                           const QString& restaurantName)
{
    const RpStrings t = RpStrings::of(languageCode);
    ReportDoc doc = figure_text::exportHead(t, restaurantName, t(u"tab_expenses"), range.from, range.to);
    ReportDoc::Table table;
    table.title = t(u"tab_expenses");
    table.headers = {t(u"e_category"), t(u"e_amount"),      t(u"e_date"),
                     t(u"e_repeat"),   t(u"e_range_total"), t(u"x_notes")};
    // Category and recurrence are stored as codes and turned into string keys by a prefix: a
    // category x is looked up as cat_x. The second cell is the expense's own amount, the fifth its
    // total within the period. A missing note becomes an empty cell, so every row keeps the six
    // columns of the header.
    for (const Expense& expense : list.items) {
        table.rows.append({t(QStringLiteral("cat_") + expense.category), ReportDoc::Cell::amount(expense.amountMinor),
                           ReportDoc::Cell::day(expense.spentOn), t(QStringLiteral("e_repeat_") + expense.recurrence),
                           ReportDoc::Cell::amount(expense.totalInRangeMinor), expense.note.value_or(QString())});
    }
    doc.tables.append(table);
    return doc;
}

} // namespace velmora
