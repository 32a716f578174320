/*
 * Builds an order's title from its number and at most one detail: the table for a TABLE order,
 * otherwise a guest name that is not empty.
 */
#include "velmora_restaurant/counter/l10n/order_title.h"

#include "velmora_restaurant/counter/domain/pos_order.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"

namespace velmora {

QString orderTitle(const PosStrings& strings, const PosOrder& order)
{
    const QString number = strings(u"order_n", {{QStringLiteral("n"), QString::number(order.number)}});
    const QString dot = QStringLiteral(" · ");
    // A TABLE order returns here, so its guest name is not shown; a missing label goes in as an
    // empty text.
    if (order.type == u"TABLE")
        return number + dot + strings(u"table_n", {{QStringLiteral("t"), order.tableLabel.value_or(QString())}});
    if (order.guestName && !order.guestName->isEmpty())
        return number + dot + *order.guestName;
    return number;
}

} // namespace velmora
