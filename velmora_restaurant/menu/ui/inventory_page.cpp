/*
 * Shows the stock list as a stack of three pages: a spinner, a failure message with a refresh
 * button, and the list. rebuild() chooses the page from the controller's state; it runs once at
 * construction, then on each change of the controller, the language or the theme. buildList()
 * remakes the whole list column, but only when its contents or look would differ. Buttons in the
 * rows open dialogs, which get the controller and the item; the page itself changes no stock.
 */
#include "velmora_restaurant/menu/ui/inventory_page.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/plan_page_link.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/domain/menu_log_tag.h"
#include "velmora_restaurant/menu/l10n/inventory_strings.h"
#include "velmora_restaurant/menu/state/inventory_controller.h"
#include "velmora_restaurant/menu/ui/stock_adjust_dialog.h"
#include "velmora_restaurant/menu/ui/stock_edit_dialog.h"
#include "velmora_restaurant/menu/ui/stock_row.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The layout gives `content` the new page as its parent, so callers can pass a widget made without
// one. Equal stretches above and below keep it in the middle.
QWidget* centred(QWidget* content, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    layout->addWidget(content, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

// The items grouped by their raw category, groups in the order of their first item.
QList<QList<StockItem>> byCategory(const QList<StockItem>& items)
{
    // The two lists grow together: order[i] is the category of groups[i]. Items with categories A,
    // B, A give two groups, the first and third item, then the second. A group is made only when
    // an item is ready for it, so none is empty, and buildList() relies on that when it calls
    // first(). Categories are compared exactly, so a difference in case makes a new group.
    QList<QString> order;
    QList<QList<StockItem>> groups;
    for (const StockItem& item : items) {
        qsizetype at = order.indexOf(item.category);
        if (at < 0) {
            order.append(item.category);
            groups.append(QList<StockItem>());
            at = order.size() - 1;
        }
        groups[at].append(item);
    }
    return groups;
}

QFrame* divider(QWidget* parent)
{
    auto* line = new VmDivider(parent);
    line->setFixedHeight(1);
    return line;
}

} // namespace

InventoryPage::InventoryPage(InventoryController& inventory, LocaleController& locale, QWidget* parent)
    : QWidget(parent), m_inventory(&inventory), m_locale(locale)
{
    setObjectName(QStringLiteral("inventory-page"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);

    m_loading = centred(new ProgressSpinner(36, 3), m_stack);
    m_stack->addWidget(m_loading);

    auto* failure = new QWidget;
    auto* failureColumn = new QVBoxLayout(failure);
    failureColumn->setSpacing(12);
    m_error = WidgetStyle::label(failure, "inventory-error");
    m_error->setAlignment(Qt::AlignCenter);
    m_refresh = WidgetStyle::button("inventory-refresh", "outlined", failure);
    failureColumn->addWidget(m_error, 0, Qt::AlignHCenter);
    failureColumn->addWidget(m_refresh, 0, Qt::AlignHCenter);
    m_plan = PlanPageLink::makeButton(failure, "inventory-plan");
    failureColumn->addWidget(m_plan, 0, Qt::AlignHCenter);
    m_failed = centred(failure, m_stack);
    m_stack->addWidget(m_failed);
    // The controller is checked at the click, as in the other methods that use it; without one the
    // button does nothing.
    connect(m_refresh, &QPushButton::clicked, this, [this] {
        if (m_inventory)
            launchTask(m_inventory->refresh(), kMenuLogTag, this);
    });

    auto* scroll = fittedScroll(m_stack);
    m_listPage = scroll;
    auto* holder = new QWidget(scroll);
    auto* centring = new QHBoxLayout(holder);
    centring->setContentsMargins(16, 16, 16, 112);
    auto* column = new QWidget(holder);
    column->setObjectName(QStringLiteral("inventory-list"));
    column->setMaximumWidth(maxColumnWidth);
    m_column = new QVBoxLayout(column);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(12);
    // The column takes the full width up to its maximum. Being aligned only to the top, it sits in
    // the middle when the page is wider than that.
    centring->addWidget(column, 1, Qt::AlignTop);
    scroll->setWidget(holder);
    m_stack->addWidget(scroll);

    connect(&inventory, &InventoryController::changed, this, &InventoryPage::rebuild);
    followLanguageAndTheme(
        this, &m_locale, [this] { rebuild(); },
        [this] {
            // rebuild() compares the list and the language but not the colours, so a flag is
            // needed to make it build the same list again.
            m_restyle = true;
            rebuild();
        });
    // This comes last because rebuild() uses all three pages and their controls, and the
    // controller may already hold a list.
    rebuild();
}

void InventoryPage::rebuild()
{
    if (!m_inventory)
        return;
    const QString& language = m_locale.locale();
    const VmColors& colors = vm(this);
    const std::optional<StockList>& list = m_inventory->list();
    // A list at hand comes before loading and errors: while the controller holds one, it stays on
    // screen during a reload or after a failed one.
    if (list) {
        // Building deletes every row, so a signal that changes nothing shown is skipped here.
        // m_restyle stays set until a list is built, so a theme change that comes while there is
        // no list is not lost.
        if (!m_shown || *m_shown != *list || m_shownLanguage != language || m_restyle)
            buildList(*list, language);
        m_stack->setCurrentWidget(m_listPage);
        return;
    }
    if (m_inventory->loading()) {
        m_stack->setCurrentWidget(m_loading);
        return;
    }
    // Reached with neither a list nor a load under way. Errors other than planLocked and forbidden
    // get the general loadFailed text. This page is restyled each time it is shown and needs no
    // flag.
    const InventoryError error = m_inventory->error();
    const bool planLocked = error == InventoryError::planLocked;
    WidgetStyle::setText(m_error, planLocked ? inventory_strings::errorText(language, error)
                                             : (error == InventoryError::forbidden ? inventory_strings::noAccess
                                                                                   : inventory_strings::loadFailed)
                                                   .pick(language));
    // The plan button follows planLocked on every pass, so a later error of another kind updates
    // it too.
    PlanPageLink::follow(m_plan, planLocked, language);
    WidgetStyle::setTextStyle(m_error, colors.text, language, VmTextRole::bodyLarge);
    WidgetStyle::setText(m_refresh, words::refresh.pick(language));
    m_stack->setCurrentWidget(m_failed);
}

void InventoryPage::buildList(const StockList& list, const QString& language)
{
    // A copy is kept, since `list` belongs to the controller and the next rebuild() must compare
    // against what was shown.
    m_shown = list;
    m_shownLanguage = language;
    m_restyle = false;
    QWidget* column = m_column->parentWidget();
    column->setLayoutDirection(layoutDirection());
    // A layout does not own its widgets, so each is deleted along with its item. Spacings and
    // stretches have no widget, and deleting null does nothing. The rows are gone at once, so this
    // must not run from inside a signal of one of them.
    while (QLayoutItem* item = m_column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const VmColors& colors = vm(this);

    auto* explanation = new QWidget;
    auto* explained = new QVBoxLayout(explanation);
    explained->setContentsMargins(0, 0, 0, 0);
    explained->setSpacing(8);
    QLabel* about = WidgetStyle::label(explanation, "inventory-about");
    about->setText(inventory_strings::explanation.pick(language));
    WidgetStyle::setTextStyle(about, colors.textMuted, language, VmTextRole::bodyMedium);
    explained->addWidget(about);
    // The summary line appears only when something is low or out: 2 low and 1 out show it, 0 and 0
    // leave it off.
    if (list.summary.low + list.summary.out > 0) {
        BidiText* summary =
            WidgetStyle::bidiText(explanation, inventory_strings::summaryLine(language, list.summary), colors.error,
                                  language, VmTextRole::bodyMedium, true, QStringLiteral("inventory-summary"));
        explained->addWidget(summary);
    }
    m_column->addWidget(new VmCard(explanation, QMargins(16, 16, 16, 16), std::nullopt, 1, column));

    // With no items the message stands alone under the explanation, as the loop below has no
    // groups to add.
    if (list.items.isEmpty()) {
        QLabel* empty = WidgetStyle::label(column, "inventory-empty");
        empty->setAlignment(Qt::AlignCenter);
        empty->setText(inventory_strings::empty.pick(language));
        WidgetStyle::setTextStyle(empty, colors.textMuted, language, VmTextRole::bodyLarge);
        m_column->addSpacing(24);
        m_column->addWidget(empty);
    }

    for (const QList<StockItem>& group : byCategory(list.items)) {
        // One line at the start side, whatever the script of the category's text.
        auto* heading = new QLabel(group.first().category, column);
        // The category is data, so it is shown as plain text; otherwise QLabel could take tags in
        // it for formatting.
        heading->setTextFormat(Qt::PlainText);
        alignToStart(heading, language);
        WidgetStyle::setTextStyle(heading, colors.text, language, VmTextRole::titleSmall, true);
        m_column->addWidget(heading);
        auto* rows = new QWidget;
        auto* rowColumn = new QVBoxLayout(rows);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        rowColumn->setSpacing(0);
        for (const StockItem& item : group) {
            // A divider goes before each row but the first: three rows give two dividers, with
            // none at the edges of the card.
            if (rowColumn->count() > 0)
                rowColumn->addWidget(divider(rows));
            auto* row = new StockRow(item, language, rows);
            // The item is captured by copy because the groups from byCategory() live only as long
            // as the loop. A dialog therefore opens with the item as it was when the list was
            // built.
            connect(row, &StockRow::editRequested, this, [this, item] { openEdit(item); });
            connect(row, &StockRow::adjustRequested, this, [this, item](bool waste) { openAdjust(item, waste); });
            rowColumn->addWidget(row);
        }
        m_column->addWidget(VmCard::ofRows(rows, column));
    }
    m_column->addStretch();
}

void InventoryPage::openEdit(const StockItem& item)
{
    if (m_inventory)
        openDialog(new StockEditDialog(item, *m_inventory, m_locale.locale(), this));
}

void InventoryPage::openAdjust(const StockItem& item, bool waste)
{
    if (m_inventory)
        openDialog(new StockAdjustDialog(item, *m_inventory, m_locale.locale(), waste, this));
}

void InventoryPage::openDialog(StockDialog* dialog)
{
    // The dialog's parent is the page, not a row, so it survives a rebuild of the list. Without
    // this attribute every closed dialog would stay in memory until the page is destroyed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the controller's signals still arrive and the list can change
    // behind the dialog.
    dialog->open();
}

} // namespace velmora
