/*
 * Offers the section menu, the add button and the print button, and turns their clicks into
 * controller calls or signals. Choosing a section goes straight to the controller, while adding
 * and printing are only signalled for the owner to carry out. The toolbar does not listen to the
 * controller or the locale itself: its owner must call rebuild() after either changes.
 */
#include "velmora_restaurant/tables/ui/tables_toolbar.h"

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/tables/l10n/tables_texts.h"
#include "velmora_restaurant/tables/state/tables_controller.h"

#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace velmora {

namespace {
constexpr int kHeight = 44;
constexpr int kMenuRow = 48;
} // namespace

TablesToolbar::TablesToolbar(TablesController& controller, LocaleController& locale, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_locale(locale)
{
    auto* flow = new FlowLayout(this, 12, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    m_sections = new VmPillToolButton(this);
    m_sections->setObjectName(QStringLiteral("tables-sections"));
    m_sections->setMinimumHeight(kHeight);
    m_sections->setCursor(Qt::PointingHandCursor);
    m_sections->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_add = WidgetStyle::button("tables-add", "compactOutlined", this);
    m_printAll = WidgetStyle::button("tables-print-all", "compact", this);
    flow->addWidget(m_sections);
    flow->addWidget(m_add);
    flow->addWidget(m_printAll);
    connect(m_sections, &QToolButton::clicked, this, &TablesToolbar::openSections);
    connect(m_add, &QPushButton::clicked, this, &TablesToolbar::addRequested);
    connect(m_printAll, &QPushButton::clicked, this, &TablesToolbar::printAllRequested);
    rebuild();
}

void TablesToolbar::rebuild()
{
    const QString language = m_locale.locale();
    const std::optional<TablesBoard>& board = m_controller.board();
    const bool sections = board && !board->sections.isEmpty();
    WidgetStyle::setVisible(m_sections, sections);
    if (sections) {
        // With no section chosen the button names them all: Hall and Terrace give "Hall · Terrace
        // ▾", and choosing Terrace gives "Terrace  ▾".
        const QString shown =
            m_controller.section().value_or(board->sections.join(QStringLiteral(" · "))) + QStringLiteral("  ▾");
        WidgetStyle::setText(m_sections, shown);
        WidgetStyle::setToolTip(m_sections, tables_texts::allSections.pick(language));
        m_sections->setFont(WidgetStyle::font(language, VmTextRole::labelLarge, 600));
    }
    WidgetStyle::setText(m_add, tables_texts::add.pick(language));
    WidgetStyle::setEnabled(m_add, !m_controller.busy());
    WidgetStyle::setText(m_printAll, tables_texts::printAll.pick(language));
    WidgetStyle::setEnabled(m_printAll, board && !board->tables.isEmpty());
}

void TablesToolbar::openSections()
{
    const std::optional<TablesBoard>& board = m_controller.board();
    // The sections are read from the board below, which an empty optional does not allow.
    if (!board)
        return;
    const QString language = m_locale.locale();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("tables-sections-menu"));
    // popup() returns at once, so the menu lives on the heap and deletes itself on closing;
    // otherwise each click would leave one more under the toolbar.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The item's minimum height is 48 - 8 = 40 px.
    menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: %1px; padding: 0 24px; }").arg(kMenuRow - 8));
    QAction* all = menu->addAction(WidgetStyle::literal(tables_texts::allSections.pick(language)));
    connect(all, &QAction::triggered, this, [this] { m_controller.setSection(std::nullopt); });
    for (const QString& section : board->sections) {
        QAction* one = menu->addAction(WidgetStyle::literal(section));
        // The section is captured by copy: the loop's reference is gone by the time an item is
        // triggered, and the board may have been replaced while the menu was open.
        connect(one, &QAction::triggered, this, [this, section] { m_controller.setSection(section); });
    }
    menu->popup(m_sections->mapToGlobal(QPoint(0, m_sections->height())));
}

} // namespace velmora
