/*
 * Chooses which menu items the tab lists. shownItems() passes each item through keepsItem() and
 * then matchesQuery(), keeping the input order. A new filter needs an entry in menuFilters() and a
 * case in both switches, whose fallbacks treat an unknown value as "all".
 */
#include "velmora_restaurant/menu/domain/menu_filter.h"

namespace velmora {

const QList<MenuFilter>& menuFilters()
{
    static const QList<MenuFilter> all{MenuFilter::all, MenuFilter::available, MenuFilter::soldOut,
                                       MenuFilter::discounted, MenuFilter::noImage};
    return all;
}

QString menuFilterName(MenuFilter filter)
{
    switch (filter) {
    case MenuFilter::all:
        return QStringLiteral("all");
    case MenuFilter::available:
        return QStringLiteral("available");
    case MenuFilter::soldOut:
        return QStringLiteral("soldOut");
    case MenuFilter::discounted:
        return QStringLiteral("discounted");
    case MenuFilter::noImage:
        return QStringLiteral("noImage");
    }
    return QStringLiteral("all");
}

bool keepsItem(MenuFilter filter, const MenuItem& item)
{
    switch (filter) {
    case MenuFilter::all:
        return true;
    case MenuFilter::available:
        return item.active && !item.soldOut;
    // The active switch is not looked at, so a switched-off item that is sold out is kept here.
    case MenuFilter::soldOut:
        return item.soldOut;
    case MenuFilter::discounted:
        return item.discountPercentNow >= 1;
    case MenuFilter::noImage:
        return item.images.isEmpty();
    }
    return true;
}

bool matchesQuery(const MenuItem& item, const QString& query)
{
    // Lower-casing does not remove accents: "cafe" does not find "Café".
    const QString wanted = query.trimmed().toLower();
    if (wanted.isEmpty() || item.category.toLower().contains(wanted))
        return true;
    for (const QString& name : item.name.values()) {
        if (name.toLower().contains(wanted))
            return true;
    }
    return false;
}

QList<MenuItem> shownItems(const QList<MenuItem>& items, MenuFilter filter, const QString& query, bool reordering)
{
    // Filter and query are ignored here; a shortened list would leave hidden items out of the
    // order being changed.
    if (reordering)
        return items;
    QList<MenuItem> shown;
    for (const MenuItem& item : items) {
        if (keepsItem(filter, item) && matchesQuery(item, query))
            shown.append(item);
    }
    return shown;
}

} // namespace velmora
