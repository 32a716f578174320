#include "velmora_restaurant/counter/ui/pos_tile_grid.h"

#include "velmora_restaurant/counter/ui/pos_item_tile.h"

#include <QResizeEvent>

namespace velmora {

PosTileGrid::PosTileGrid(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pos-grid"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int PosTileGrid::columnsFor(int width)
{
    if (width <= 24)
        return 0;
    // As few columns as keep every tile within its widest.
    return qMax(1, (width + spacing + PosItemTile::maxWidth + spacing - 1) / (PosItemTile::maxWidth + spacing));
}

int PosTileGrid::heightForWidth(int width) const
{
    const int columns = columnsFor(width);
    if (columns == 0 || m_shown.isEmpty())
        return 0;
    const int rows = int((m_shown.size() + columns - 1) / columns);
    return rows * PosItemTile::height + (rows - 1) * spacing;
}

QSize PosTileGrid::sizeHint() const
{
    return {PosItemTile::maxWidth * 3, heightForWidth(PosItemTile::maxWidth * 3 + 2 * spacing)};
}

PosItemTile* PosTileGrid::tile(const QString& itemId) const
{
    PosItemTile* tile = m_tiles.value(itemId);
    return tile && m_shown.contains(tile) ? tile : nullptr;
}

void PosTileGrid::show(const QList<MenuItem>& items, const QString& language, const QList<ItemType>& itemTypes)
{
    QList<PosItemTile*> shown;
    shown.reserve(items.size());
    for (const MenuItem& item : items) {
        PosItemTile*& tile = m_tiles[item.id];
        if (!tile) {
            tile = new PosItemTile(this);
            connect(tile, &PosItemTile::tapped, this, &PosTileGrid::tapped);
        }
        tile->set(item, language, itemTypes);
        shown.append(tile);
    }
    const bool changed = shown != m_shown;
    if (changed) {
        for (PosItemTile* tile : std::as_const(m_shown)) {
            if (!shown.contains(tile))
                tile->hide();
        }
        m_shown = std::move(shown);
        updateGeometry();
    }
    place();
}

void PosTileGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void PosTileGrid::place()
{
    m_columns = columnsFor(width());
    if (m_columns == 0) {
        for (PosItemTile* tile : std::as_const(m_shown))
            tile->hide();
        return;
    }
    const int tileWidth = (width() - (m_columns - 1) * spacing) / m_columns;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int index = 0; index < m_shown.size(); ++index) {
        const int row = index / m_columns;
        const int column = index % m_columns;
        int x = column * (tileWidth + spacing);
        if (rtl)
            x = width() - x - tileWidth;
        PosItemTile* tile = m_shown[index];
        tile->setGeometry(x, row * (PosItemTile::height + spacing), tileWidth, PosItemTile::height);
        if (tile->isHidden())
            tile->show();
    }
}

} // namespace velmora
