/*
 * Wraps the live board and, when a management page is given, puts both in a stack with two chip
 * tabs above it. Tab clicks and outside callers both switch through showManage(), which keeps the
 * stack and the checked tab in step. The tab texts are set at construction and again on each
 * locale change.
 */
#include "velmora_restaurant/tables/ui/tables_hub_page.h"

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/tables/l10n/table_board_strings.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velmora {

TablesHubPage::TablesHubPage(TableBoardController& board, QWidget* managePage, const LocaleController* locale,
                             TableOrdersBoard::Flags flags, std::function<void(const QString& label)> onOpenTable,
                             QWidget* parent)
    : QWidget(parent), m_locale(locale)
{
    setObjectName(QStringLiteral("page-tables"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_board = new TableOrdersBoard(board, locale, flags, std::move(onOpenTable), this);
    // Without a management page the stack and both tab pointers stay null. retranslate() is then
    // neither called nor connected, which is why it uses the tabs without checking them.
    if (!managePage) {
        column->addWidget(m_board);
        return;
    }
    auto* tabs = new QWidget(this);
    tabs->setObjectName(QStringLiteral("tables-hub-tabs"));
    auto* row = new QHBoxLayout(tabs);
    row->setContentsMargins(16, 8, 16, 0);
    m_ordersTab = WidgetStyle::button("tables-tab-orders", "chip", tabs);
    m_manageTab = WidgetStyle::button("tables-tab-manage", "chip", tabs);
    // A button group is exclusive by default, so checking one tab unchecks the other.
    auto* group = new QButtonGroup(tabs);
    for (QPushButton* tab : {m_ordersTab, m_manageTab}) {
        tab->setCheckable(true);
        group->addButton(tab);
        row->addWidget(tab);
    }
    row->addStretch(1);
    column->addWidget(tabs);
    m_stack = new QStackedWidget(this);
    // The order of adding fixes the indexes showManage() uses: 0 for the board, 1 for the
    // management page.
    m_stack->addWidget(m_board);
    managePage->setParent(m_stack);
    m_stack->addWidget(managePage);
    column->addWidget(m_stack, 1);
    m_ordersTab->setChecked(true);
    connect(m_ordersTab, &QPushButton::clicked, this, [this] { showManage(false); });
    // The signal is sent for a click only; showManage(true) called from code switches without it.
    connect(m_manageTab, &QPushButton::clicked, this, [this] {
        showManage(true);
        emit manageSelected();
    });
    if (m_locale)
        connect(m_locale, &LocaleController::changed, this, &TablesHubPage::retranslate);
    retranslate();
}

void TablesHubPage::showManage(bool manage)
{
    if (!m_stack)
        return;
    m_stack->setCurrentIndex(manage ? 1 : 0);
    (manage ? m_manageTab : m_ordersTab)->setChecked(true);
}

void TablesHubPage::retranslate()
{
    const QString language = m_locale ? m_locale->locale() : QStringLiteral("ar");
    const TableBoardStrings t(language);
    WidgetStyle::setText(m_ordersTab, t(u"tb_title"));
    WidgetStyle::setText(m_manageTab, t(u"tb_manage"));
    for (QPushButton* tab : {m_ordersTab, m_manageTab})
        tab->setFont(WidgetStyle::font(language, VmTextRole::labelLarge, 600));
}

} // namespace velmora
