#pragma once

#include "velmora_restaurant/menu/domain/menu_item.h"
#include "velmora_restaurant/menu/domain/menu_option.h"
#include "velmora_restaurant/menu/domain/menu_size.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace velmora {

// One line of the counter's cart or of a waiter's table order: a menu item in a chosen size with
// chosen options.
struct CartLine
{
    MenuItem item;
    MenuSize size;
    // In the order the options dialog gives them.
    QList<MenuOption> options;
    // 1..99.
    int quantity{1};
    // "" for none.
    QString note;

    // The size's price and the options' surcharges.
    qint64 listUnitMinor() const;
    // The list price less the item's current discount, the discount rounded down.
    qint64 unitMinor() const;
    // The merge key: item id, size id, the sorted option ids and the note as stored. Equal keys
    // are the same dish.
    QString signature() const;
    // The order line body {"itemId", "sizeId", "optionIds", "quantity", "note" (trimmed, only when
    // not empty)}.
    QJsonObject toApi() const;

    friend bool operator==(const CartLine&, const CartLine&) = default;
};

} // namespace velmora
