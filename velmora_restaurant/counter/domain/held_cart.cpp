/*
 * Rebuilds a cart from its held JSON by looking up each line's item and size in the current menu.
 * A line passes the quantity, item and size checks in turn, and the first that fails counts it as
 * skipped and moves on. Lines that pass go through Cart::add, so the usual merging applies to them
 * too.
 */
#include "velmora_restaurant/counter/domain/held_cart.h"

#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_foundation/core/json/json_record_reader.h"

#include <QJsonArray>
#include <QStringList>

#include <algorithm>

namespace velmora {

int resumeHeldCart(Cart& cart, const QJsonObject& held, const QList<MenuItem>& menu)
{
    const JsonRecordReader in(held, QStringLiteral("held cart"));
    // Read before the cart is cleared: if this throws, the cart at the counter is still as it was.
    const QList<QJsonObject> lines = in.objects("lines");
    cart.clear();
    const QString type = in.looseText("type");
    cart.type = type.isEmpty() ? QStringLiteral("PICKUP") : type;
    cart.tableLabel = in.looseText("tableLabel");
    cart.guestName = in.looseText("guestName");
    cart.note = in.looseText("note");
    cart.rush = in.isTrue("rush");
    int skipped = 0;
    for (const QJsonObject& line : lines) {
        const QJsonValue quantity = line.value(QStringLiteral("quantity"));
        // A quantity that is missing or not a number counts as one unit, so such a line is kept.
        const int units = quantity.isDouble() ? JsonRecordReader::countOf(quantity) : 1;
        // The counter never holds a line of no units or fewer, and the cart would send one as it
        // is: it is left out like a line the menu lost.
        if (units < 1) {
            ++skipped;
            continue;
        }
        const QString itemId = JsonRecordReader::looseTextOf(line.value(QStringLiteral("itemId")));
        const QString sizeId = JsonRecordReader::looseTextOf(line.value(QStringLiteral("sizeId")));
        const auto item =
            std::find_if(menu.cbegin(), menu.cend(), [&](const MenuItem& one) { return one.id == itemId; });
        if (item == menu.cend()) {
            ++skipped;
            continue;
        }
        const auto size = std::find_if(item->sizes.cbegin(), item->sizes.cend(),
                                       [&](const MenuSize& one) { return one.id == sizeId; });
        if (size == item->sizes.cend()) {
            ++skipped;
            continue;
        }
        QStringList optionIds;
        for (const QJsonValue& optionId : line.value(QStringLiteral("optionIds")).toArray())
            optionIds.append(JsonRecordReader::looseTextOf(optionId));
        CartLine resumed;
        resumed.item = *item;
        resumed.size = *size;
        // Walking the menu instead of the held ids gives the menu's order, drops ids it no longer
        // has and adds a repeated id once.
        for (const MenuGroup& group : item->optionGroups) {
            for (const MenuOption& option : group.options) {
                if (optionIds.contains(option.id))
                    resumed.options.append(option);
            }
        }
        resumed.quantity = units;
        resumed.note = JsonRecordReader::looseTextOf(line.value(QStringLiteral("note")));
        // Lines that have become alike merge here, so the cart can end up with fewer lines than
        // were held without raising the skipped count.
        cart.add(resumed);
    }
    return skipped;
}

} // namespace velmora
