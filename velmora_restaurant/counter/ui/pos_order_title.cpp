/*
 * Joins translated parts into an order's heading, the table going before the guest's name.
 */
#include "velmora_restaurant/counter/ui/pos_order_title.h"

#include "velmora_restaurant/counter/l10n/pos_strings.h"

namespace velmora {

QString posOrderTitle(const PosStrings& strings, const PosOrder& order)
{
    const QString number = strings(u"order_n", {{QStringLiteral("n"), QString::number(order.number)}});
    // A table order without a label still gets the table part, filled with an empty text, and its
    // guest name is not used.
    if (order.type == u"TABLE")
        return number + QStringLiteral(" · ") +
               strings(u"table_n", {{QStringLiteral("t"), order.tableLabel.value_or(QString())}});
    if (order.guestName && !order.guestName->isEmpty())
        return number + QStringLiteral(" · ") + *order.guestName;
    return number;
}

} // namespace velmora
