#pragma once

#include "velmora_foundation/core/platform/alert_tone.h"
#include "velmora_restaurant/orders/domain/order.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora {

struct RestaurantFine;

// What happened to an order between two polls that deserves the staff's attention.
enum class AlertEventKind {
    orderScheduledSoon, // an accepted scheduled order is due within 30 minutes
    orderCancelled,     // a live order was cancelled
    orderNoResponse,    // a live order was lost because nobody answered it (a fine may follow)
    orderLate,          // an accepted order is past its estimated ready time
    noDriver,           // no driver could be found for a live delivery
    ownDeliveryAsk,     // the platform asks whether the restaurant delivers the order itself
    orderReturned,      // an order whose customer was absent is brought back to the restaurant
};

// One order event, with the order as it was in the poll that raised it.
struct AlertEvent
{
    AlertEventKind kind{AlertEventKind::orderCancelled};
    Order order;
    // The fine an order lost by no response cost; filled in once the fines were fetched.
    std::optional<qint64> fineMinor;

    AlertTone tone() const;

    bool operator==(const AlertEvent&) const = default;
};

// The fine charged for the order numbered `orderNumber`: the amount of the last fine that is for
// that number and not waived, none when there is no such fine.
std::optional<qint64> fineForOrder(const QString& orderNumber, const QList<RestaurantFine>& fines);

} // namespace velmora
