#pragma once

#include "velmora_restaurant/counter/domain/cart.h"
#include "velmora_restaurant/menu/domain/menu_item.h"

#include <QJsonObject>
#include <QList>

namespace velmora {

// Takes a held cart (the form Cart::toHoldJson wrote) back into `cart`, which is cleared first:
// type, table, guest, note and rush from the held cart; each line with today's menu item, size and
// options (in menu order; options the menu lost are dropped), so names and prices are today's.
// Returns the number of lines left out: those whose item or size the menu no longer has, and those
// of a quantity below 1.
// Throws JsonReadError when "lines" is not a list of objects; `cart` is then unchanged.
int resumeHeldCart(Cart& cart, const QJsonObject& held, const QList<MenuItem>& menu);

} // namespace velmora
