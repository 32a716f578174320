#pragma once

#include "velmora_restaurant/menu/domain/menu_item.h"

#include <QList>
#include <QString>

namespace velmora {

// The filter chips of the menu tab, in the order they are shown.
enum class MenuFilter { all, available, soldOut, discounted, noImage };

const QList<MenuFilter>& menuFilters();
// "all", "available", "soldOut", "discounted", "noImage": the chip's test key.
QString menuFilterName(MenuFilter filter);
// Whether the filter keeps the item: in stock means switched on and not sold out; a switched-off
// item that is not sold out is neither in stock nor out of stock.
bool keepsItem(MenuFilter filter, const MenuItem& item);

// The search of the menu tab: the trimmed, lower-cased query inside the raw category text or any
// language of the name; an empty query matches every item.
bool matchesQuery(const MenuItem& item, const QString& query);

// The items the tab lists: outside reorder mode those that pass the filter and then the search;
// in reorder mode every item.
QList<MenuItem> shownItems(const QList<MenuItem>& items, MenuFilter filter, const QString& query, bool reordering);

} // namespace velmora
