#pragma once

#include "velmora_restaurant/menu/domain/item_type.h"
#include "velmora_restaurant/menu/domain/menu_item.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QScrollArea;

namespace velmora {

class PosItemTile;

// The counter menu's tiles in rows: each at most 170 wide and exactly 168 high, 8 apart both ways,
// as many to a row as fit. The grid is as high as all its rows, but tiles are made only for the rows
// within a screen of what the scroll area holding it shows: a menu of thousands of items opens and
// scrolls as quickly as a short one. A tile that leaves that reach is hidden and kept for when it
// comes back, a few hundred at most, so a search or a category mostly shows, hides and places tiles;
// the tiles of items gone from the menu are freed, and the hidden ones when the page rests (PageRest).
class PosTileGrid : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PosTileGrid)

public:
    static constexpr int spacing = 8;

    explicit PosTileGrid(QWidget* parent = nullptr);

    // The tiles a row `width` wide holds; 0 when nothing can be drawn (24 wide or less).
    static int columnsFor(int width);

    // Shows `items`, the part of `menu` chosen by the search and the category.
    void show(const QList<MenuItem>& items, const QList<MenuItem>& menu, const QString& language,
              const QList<ItemType>& itemTypes);
    // The tile of an item shown and within reach of the view, or null.
    PosItemTile* tile(const QString& itemId) const;
    // Tiles hidden and kept beyond those in reach.
    static constexpr int kept = 200;
    int columns() const { return m_columns; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void tapped(const velmora::MenuItem& item);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    // The part of the grid the scroll area shows; the whole grid without one.
    QRect view();
    void forget(PosItemTile* tile);
    // Frees up to `count` of the tiles kept hidden.
    void forgetHidden(qsizetype count);
    void forgetGone(const QList<MenuItem>& menu);

    // Every tile made, shown or kept hidden.
    QHash<QString, PosItemTile*> m_tiles;
    // The tiles placed, in the order of m_items.
    QList<PosItemTile*> m_placed;
    QList<MenuItem> m_items;
    QList<MenuItem> m_menu;
    QString m_language;
    QList<ItemType> m_itemTypes;
    QPointer<QScrollArea> m_area;
    int m_columns{0};
};

} // namespace velmora
