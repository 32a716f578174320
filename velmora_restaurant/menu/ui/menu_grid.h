#pragma once

#include "velmora_restaurant/menu/domain/item_type.h"
#include "velmora_restaurant/menu/domain/menu_item.h"

#include "velmora_restaurant/menu/state/menu_list_controller.h"
#include <QHash>
#include <QList>

#include <QPointer>
#include <QRect>
#include <QSet>
#include <QWidget>

#include <functional>

class QLabel;

namespace velmora {

class MenuItemCard;

// The category groups of the menu tab: a header per group (its label and item count) and a grid of
// item cards. Cards are made only as their rows come within a screen of the visible part, and are
// kept and updated in place afterwards, so a change redraws only the cards it touches.
class MenuGrid : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(MenuGrid)

public:
    static constexpr int spacing = 12;
    static constexpr int headerHeight = 44;
    // Empty space under the last group, so the add button never hides the last cards.
    static constexpr int bottomRoom = 96;

    // The narrowest card: its control row keeps the availability word beside the switch.
    static constexpr int minCardWidth = 180;
    // The columns of a body `width` pixels wide: as many cards of at least minCardWidth as fit,
    // and never fewer than two; 0 when nothing can be drawn.
    static int columnsFor(int width);
    // The height of a card `cardWidth` wide (see MenuItemCard::photoHeightFor()).
    static int cardHeightFor(int cardWidth);

    struct Common
    {
        QString language;
        bool reorder{false};
        bool reordering{false};
        bool dark{false};
        QSet<QString> busyIds;
        QList<ItemType> itemTypes;
    };

    // `menu` must outlive the grid.
    MenuGrid(MenuListController& menu, std::function<void(const QString&)> onOpen, QWidget* parent = nullptr);

    void showGroups(QList<MenuCategoryGroup> groups, Common common);
    // The part of the grid in view, in the grid's coordinates.
    void setVisibleArea(const QRect& area);
    int cardWidth() const { return m_cardWidth; }
    int columns() const { return m_columns; }
    // The cards made so far.
    int cardCount() const { return int(m_cards.size()); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row
    {
        int top{0};
        int group{0};
        int first{0}; // index of the first item of the row inside its group
    };

    void relayout();
    void placeCards();

    QPointer<MenuListController> m_menu;
    std::function<void(const QString&)> m_onOpen;
    QList<MenuCategoryGroup> m_groups;
    Common m_common;
    QList<QLabel*> m_headers;
    QList<Row> m_rows;
    QHash<QString, MenuItemCard*> m_cards;
    QRect m_visible;
    int m_columns{0};
    int m_cardWidth{0};
    int m_laidOutWidth{-1};
};

} // namespace velmora
