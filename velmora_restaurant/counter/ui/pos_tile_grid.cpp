/*
 * Lays out the menu's tiles by hand, making widgets only for rows near the view. place() decides
 * which: a new selection through show(), a resize of the grid, a scroll and a resize of the
 * viewport all lead to it. It takes tiles from m_tiles, keyed by item id, and records those in use
 * in m_placed; the difference is the hidden stock, which forgetHidden trims, while forgetGone
 * drops tiles whose item left the menu. Freed tiles must leave these containers at once, as their
 * deletion comes later.
 */
#include "velmora_restaurant/counter/ui/pos_tile_grid.h"

#include "velmora_foundation/ui/page_rest.h"
#include "velmora_restaurant/counter/ui/pos_item_tile.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

namespace velmora {

PosTileGrid::PosTileGrid(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pos-grid"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// With tiles at most 170 wide and 8 apart this is (width + 185) / 178, rounded down: 526 gives 3
// columns of exactly 170, while 527 gives 4 of 125.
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
    if (columns == 0 || m_items.isEmpty())
        return 0;
    // Rounds up, so a part-filled last row counts: 10 items in 4 columns make 3 rows, 3 * 168 + 2
    // * 8 = 520 high.
    const int rows = (int(m_items.size()) + columns - 1) / columns;
    return rows * PosItemTile::height + (rows - 1) * spacing;
}

QSize PosTileGrid::sizeHint() const
{
    return {PosItemTile::maxWidth * 3, heightForWidth(PosItemTile::maxWidth * 3 + 2 * spacing)};
}

PosItemTile* PosTileGrid::tile(const QString& itemId) const
{
    PosItemTile* tile = m_tiles.value(itemId);
    return tile && m_placed.contains(tile) ? tile : nullptr;
}

void PosTileGrid::show(const QList<MenuItem>& items, const QList<MenuItem>& menu, const QString& language,
                       const QList<ItemType>& itemTypes)
{
    // The grid's height follows the number of items alone.
    const bool taller = items.size() != m_items.size();
    m_items = items;
    m_language = language;
    m_itemTypes = itemTypes;
    if (taller)
        updateGeometry();
    place();
    forgetGone(menu);
}

void PosTileGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

bool PosTileGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A taller viewport brings more rows into reach while the grid may keep its size, so
    // resizeEvent alone would miss it.
    if (m_area && watched == m_area->viewport() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

QRect PosTileGrid::view()
{
    // Looked up on first use, since the grid may be put into its scroll area after it is built.
    // Once found, m_area stays set, so the connection and the filter are not added twice.
    if (!m_area) {
        for (QWidget* up = parentWidget(); up && !m_area; up = up->parentWidget())
            m_area = qobject_cast<QScrollArea*>(up);
        if (!m_area)
            return rect();
        connect(m_area->verticalScrollBar(), &QScrollBar::valueChanged, this, &PosTileGrid::place);
        m_area->viewport()->installEventFilter(this);
    }
    QWidget* viewport = m_area->viewport();
    // The viewport's corner in the grid's own coordinates: scrolled down by 500, the top is 500.
    return {mapFrom(viewport, QPoint(0, 0)), viewport->size()};
}

void PosTileGrid::place()
{
    m_columns = columnsFor(width());
    QList<PosItemTile*> placed;
    if (m_columns > 0 && !m_items.isEmpty()) {
        // The rows in view and a screen's height either side, so a turn of the wheel finds its tiles made.
        const QRect seen = view();
        const int pitch = PosItemTile::height + spacing;
        const int rows = (int(m_items.size()) + m_columns - 1) / m_columns;
        // For a view 700 high scrolled to 1760 with a pitch of 176, firstRow is 1060 / 176 = 6 and
        // endRow is 3159 / 176 + 1 = 18, so rows 6 to 17 are made. Near the top the first value
        // goes negative and is held at 0.
        const int firstRow = qBound(0, (seen.top() - seen.height()) / pitch, rows);
        const int endRow = qBound(firstRow, (seen.bottom() + seen.height()) / pitch + 1, rows);
        const int end = qMin(int(m_items.size()), endRow * m_columns);
        const int tileWidth = (width() - (m_columns - 1) * spacing) / m_columns;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        placed.reserve(end - firstRow * m_columns);
        for (int index = firstRow * m_columns; index < end; ++index) {
            const MenuItem& item = m_items.at(index);
            // A reference into the hash, so the assignment below also stores the new tile under
            // its id.
            PosItemTile*& tile = m_tiles[item.id];
            if (!tile) {
                tile = new PosItemTile(this);
                connect(tile, &PosItemTile::tapped, this, &PosTileGrid::tapped);
            }
            tile->set(item, m_language, m_itemTypes);
            int x = (index % m_columns) * (tileWidth + spacing);
            if (rtl)
                x = width() - x - tileWidth;
            tile->setGeometry(x, (index / m_columns) * pitch, tileWidth, PosItemTile::height);
            placed.append(tile);
        }
    }
    // m_placed still holds the previous placement here; whatever is not placed again goes into the
    // hidden stock.
    for (PosItemTile* tile : std::as_const(m_placed)) {
        if (!placed.contains(tile))
            tile->hide();
    }
    for (PosItemTile* tile : std::as_const(placed)) {
        // New tiles start out hidden too. Unlike isVisible, isHidden is false for a tile whose
        // page is merely not showing, so such tiles are left alone.
        if (tile->isHidden())
            tile->show();
    }
    m_placed = std::move(placed);
    // Beyond the tiles kept hidden, the rest go.
    forgetHidden(m_tiles.size() - m_placed.size() - kept);
}

// place() passes tiles made, less those placed, less kept: 250 made and 30 placed give 20 to free.
// A negative count frees nothing. Which tiles go follows the hash's order, not their age.
void PosTileGrid::forgetHidden(qsizetype count)
{
    for (auto it = m_tiles.begin(); count > 0 && it != m_tiles.end();) {
        if (it.value()->isHidden()) {
            forget(it.value());
            it = m_tiles.erase(it);
            --count;
        } else {
            ++it;
        }
    }
}

bool PosTileGrid::event(QEvent* event)
{
    // A page at rest keeps the tiles placed; those kept hidden are made again when wanted.
    if (event->type() == PageRest::type())
        forgetHidden(m_tiles.size());
    return QWidget::event(event);
}

void PosTileGrid::forgetGone(const QList<MenuItem>& menu)
{
    // A search or category change that passes the same menu list skips the sweep below. The copy
    // in m_menu keeps that list's data alive, so another list cannot turn up at the same address
    // and pass for it.
    if (menu.isSharedWith(m_menu))
        return;
    m_menu = menu;
    if (m_tiles.isEmpty())
        return;
    QSet<QString> ids;
    ids.reserve(menu.size());
    for (const MenuItem& item : menu)
        ids.insert(item.id);
    for (auto it = m_tiles.begin(); it != m_tiles.end();) {
        if (ids.contains(it.key())) {
            ++it;
            continue;
        }
        // A tile still placed would otherwise leave a dangling pointer for the next place() to
        // hide.
        m_placed.removeOne(it.value());
        forget(it.value());
        it = m_tiles.erase(it);
    }
}

void PosTileGrid::forget(PosItemTile* tile)
{
    // Later, as its own tap may be what led here; nameless meanwhile, so no search finds it.
    tile->hide();
    tile->setObjectName(QString());
    // Until it is deleted, the tile can no longer send a tap on through the grid.
    disconnect(tile, nullptr, this, nullptr);
    tile->deleteLater();
}

} // namespace velmora
