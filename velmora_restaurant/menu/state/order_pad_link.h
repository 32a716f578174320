#pragma once

#include "velmora_restaurant/menu/domain/cart_line.h"
#include "velmora_restaurant/menu/domain/menu_item.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

namespace velmora {

// What a screen that takes an order from the menu beside the counter (the waiter's table order)
// borrows from the counter, given by the counter's entry when this restaurant has one.
struct OrderPadLink
{
    using PickDish =
        std::function<QCoro::Task<std::optional<CartLine>>(QWidget* context, MenuItem item, QString languageCode)>;

    // Asks for a dish's size, options, quantity and note over `context`: the line chosen, none when
    // the user went back.
    PickDish pickDish;
    // Reads the counter's open tabs again (a table's order joins them); empty without a till.
    std::function<void()> refreshTabs;
};

} // namespace velmora
