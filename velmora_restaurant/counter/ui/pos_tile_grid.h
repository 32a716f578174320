#pragma once

#include "velmora_restaurant/menu/domain/item_type.h"
#include "velmora_restaurant/menu/domain/menu_item.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

namespace velmora {

class PosItemTile;

// The counter menu's tiles in rows: each at most 170 wide and exactly 168 high, 8 apart both ways,
// as many to a row as fit. A tile is made once per item and kept, so a search or a category only
// shows, hides and places tiles. The grid is as high as its rows; a scroll area holds it.
class PosTileGrid : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PosTileGrid)

public:
    static constexpr int spacing = 8;

    explicit PosTileGrid(QWidget* parent = nullptr);

    // The tiles a row `width` wide holds; 0 when nothing can be drawn (24 wide or less).
    static int columnsFor(int width);

    void show(const QList<MenuItem>& items, const QString& language, const QList<ItemType>& itemTypes);
    // The tile of an item shown, or null.
    PosItemTile* tile(const QString& itemId) const;
    int columns() const { return m_columns; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void tapped(const velmora::MenuItem& item);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QHash<QString, PosItemTile*> m_tiles;
    QList<PosItemTile*> m_shown;
    int m_columns{0};
};

} // namespace velmora
