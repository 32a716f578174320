/*
 * Places the menu's groups as headers and rows of cards by hand, without a Qt layout, and makes
 * cards lazily. showGroups() stores the data, drops the cards of vanished items and calls
 * relayout(), which turns the width into columns and a list of rows with their tops; placeCards()
 * then walks those rows. A new width runs relayout() again, while a scroll through
 * setVisibleArea() runs only placeCards(), so rows, column count and card width must be current
 * before cards are placed.
 */
#include "velmora_restaurant/menu/ui/menu_grid.h"

#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/l10n/menu_texts.h"
#include "velmora_restaurant/menu/ui/menu_item_card.h"

#include <QHBoxLayout>
#include <QLabel>

namespace velmora {

int MenuGrid::columnsFor(int width)
{
    // A width of 24 or less leaves nothing between the side margins; without this test the minimum
    // of two below would still apply.
    if (width - 2 * spacing <= 0)
        return 0;
    // Each column takes a card and a gap, 192 pixels, and the added spacing makes up for the last
    // card having no gap: 800 gives 788 / 192 = 4. At 300 the quotient is 1, so two columns stay
    // and the cards become 132 wide, below minCardWidth.
    return qMax(2, (width - 2 * spacing + spacing) / (minCardWidth + spacing));
}

int MenuGrid::cardHeightFor(int cardWidth)
{
    return MenuItemCard::photoHeightFor(cardWidth) + MenuItemCard::textHeight;
}

MenuGrid::MenuGrid(MenuListController& menu, std::function<void(const QString&)> onOpen, QWidget* parent)
    : QWidget(parent), m_menu(&menu), m_onOpen(std::move(onOpen))
{
    setObjectName(QStringLiteral("menu-grid"));
}

void MenuGrid::showGroups(QList<MenuCategoryGroup> groups, Common common)
{
    m_groups = std::move(groups);
    m_common = std::move(common);
    // Cards of items no longer listed go; the others are updated where they stand.
    QSet<QString> listed;
    for (const MenuCategoryGroup& group : std::as_const(m_groups))
        for (const MenuItem& item : group.items)
            listed.insert(item.id);
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (!listed.contains(it.key())) {
            delete it.value();
            it = m_cards.erase(it);
        } else {
            ++it;
        }
    }
    m_laidOutWidth = -1;
    relayout();
}

void MenuGrid::setVisibleArea(const QRect& area)
{
    m_visible = area;
    placeCards();
}

void MenuGrid::resizeEvent(QResizeEvent*)
{
    // relayout() sets the height itself, which brings another resize event; comparing only the
    // width stops that from starting a new layout.
    if (width() != m_laidOutWidth)
        relayout();
}

void MenuGrid::relayout()
{
    const int w = width();
    m_laidOutWidth = w;
    m_columns = columnsFor(w);
    m_rows.clear();
    const VmColors& colors = vm(this);
    const QString& language = m_common.language;

    // One header per group, made again only when the groups changed in number.
    while (m_headers.size() > m_groups.size())
        delete m_headers.takeLast();
    while (m_headers.size() < m_groups.size()) {
        auto* header = new QLabel(this);
        header->setTextFormat(Qt::RichText);
        m_headers.append(header);
    }
    // Leaves before the division by m_columns below.
    if (m_columns == 0) {
        for (QLabel* header : std::as_const(m_headers))
            header->hide();
        for (MenuItemCard* card : std::as_const(m_cards))
            card->hide();
        setFixedHeight(0);
        return;
    }
    m_cardWidth = (w - 2 * spacing - spacing * (m_columns - 1)) / m_columns;
    const int cardHeight = cardHeightFor(m_cardWidth);
    int top = 0;
    for (int g = 0; g < m_groups.size(); ++g) {
        const MenuCategoryGroup& group = m_groups[g];
        QLabel* header = m_headers[g];
        header->setObjectName(QStringLiteral("category-") + group.category);
        WidgetStyle::keepFont(header, language, 16, 700);
        WidgetStyle::keepTextColor(header, colors.text);
        // Each group must hold at least one item, since its label is taken from the first.
        const QString label = group.items.first().categoryLabel(language);
        const QString count = menu_texts::itemsCount.fill(language, group.items.size());
        const int room = w - 2 * spacing - header->fontMetrics().horizontalAdvance(count) - 40;
        // The label is shortened first and escaped afterwards, so the cut never falls inside an
        // escaped character.
        header->setText(
            QStringLiteral("%1&nbsp;&nbsp;<span style=\"background:%2;color:%3;font-size:12px;\">&nbsp;%4&nbsp;</span>")
                .arg(header->fontMetrics().elidedText(label, Qt::ElideRight, qMax(40, room)).toHtmlEscaped(),
                     colors.surfaceLow.name(), colors.textMuted.name(), count.toHtmlEscaped()));
        alignToStart(header, layoutDirection());
        header->setGeometry(spacing, top, w - 2 * spacing, headerHeight);
        header->show();
        top += headerHeight;
        for (int first = 0; first < group.items.size(); first += m_columns) {
            m_rows.append({top, g, first});
            top += cardHeight + spacing;
        }
    }
    setFixedHeight(top + bottomRoom);
    placeCards();
}

void MenuGrid::placeCards()
{
    if (m_columns == 0)
        return;
    const int cardHeight = cardHeightFor(m_cardWidth);
    // Only the rows in view: a scroll makes the next ones as they come in, before they are painted.
    const int from = m_visible.top();
    // Until an area is set, rows starting within the first card height count as in view.
    const int to = m_visible.isEmpty() ? cardHeight : m_visible.bottom();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (const Row& row : std::as_const(m_rows)) {
        const MenuCategoryGroup& group = m_groups[row.group];
        const bool inView = row.top + cardHeight >= from && row.top <= to;
        for (int c = 0; c < m_columns && row.first + c < group.items.size(); ++c) {
            const int index = row.first + c;
            const MenuItem& item = group.items[index];
            // Keyed by item id, so an id listed twice would share one card, moved to its later
            // place.
            MenuItemCard* card = m_cards.value(item.id);
            if (!card) {
                // Only a missing card waits for its row to come into view; an existing one is
                // placed and updated anywhere, so it is current when scrolled to.
                if (!inView)
                    continue;
                card = new MenuItemCard(*m_menu, m_onOpen, this);
                m_cards.insert(item.id, card);
            }
            const int x = spacing + c * (m_cardWidth + spacing);
            card->setGeometry(rtl ? width() - x - m_cardWidth : x, row.top, m_cardWidth, cardHeight);
            MenuItemCard::Inputs inputs;
            inputs.item = item;
            inputs.itemTypes = m_common.itemTypes;
            inputs.language = m_common.language;
            inputs.reorder = m_common.reorder;
            // The ends of the group, not of the menu: the card's move buttons stop there.
            inputs.first = index == 0;
            inputs.last = index == group.items.size() - 1;
            inputs.busy = m_common.busyIds.contains(item.id);
            inputs.reordering = m_common.reordering;
            inputs.dark = m_common.dark;
            // After setGeometry(), because the card shortens its name to its width.
            card->update(inputs);
            card->show();
        }
    }
}

} // namespace velmora
