/*
 * Maps each kind of order event to the tone that announces it, and finds the fine for an order by
 * its number.
 */
#include "velmora_restaurant/orders/domain/alert_event.h"

#include "velmora_restaurant/orders/domain/restaurant_fine.h"

namespace velmora {

AlertTone AlertEvent::tone() const
{
    switch (kind) {
    case AlertEventKind::orderCancelled:
    case AlertEventKind::orderNoResponse:
        return AlertTone::cancelled;
    case AlertEventKind::orderLate:
        return AlertTone::late;
    case AlertEventKind::orderScheduledSoon:
        return AlertTone::scheduled;
    case AlertEventKind::noDriver:
    case AlertEventKind::ownDeliveryAsk:
    case AlertEventKind::orderReturned:
        return AlertTone::reminder;
    }
    // Reached only by a value outside the enumeration, since the switch covers each kind.
    return AlertTone::reminder;
}

std::optional<qint64> fineForOrder(const QString& orderNumber, const QList<RestaurantFine>& fines)
{
    std::optional<qint64> amount;
    for (const RestaurantFine& fine : fines) {
        // Compared as text, so the number 42 matches "42" but not "0042". The loop runs on after a
        // match: with unwaived fines of 500 and then 800 for the order, the result is 800.
        if (!fine.waived && QString::number(fine.orderNumber) == orderNumber)
            amount = fine.amountMinor;
    }
    return amount;
}

} // namespace velmora
