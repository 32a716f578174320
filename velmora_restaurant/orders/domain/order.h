#pragma once

#include "velmora_restaurant/orders/domain/order_codes.h"
#include "velmora_restaurant/orders/domain/order_driver.h"
#include "velmora_restaurant/orders/domain/order_line.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// One order of the platform, as a poll or an action's answer gives it. A plain value: a fresh set is
// read on every poll, so holders look an order up again by its id instead of keeping one. Times are
// UTC instants; money is in minor units (1 DA = 100).
struct Order
{
    QString id;     // used in every order path
    QString number; // shown as "#" + number; a number sent as JSON number or text, as text
    OrderType type{OrderType::other};
    QString typeCode; // the type as sent, shown as it is when unknown
    OrderStatus status{OrderStatus::other};
    QString statusCode; // the status as sent, shown as it is when unknown
    PaymentMethod paymentMethod{PaymentMethod::cash};
    std::optional<QString> tableLabel;
    bool fromQr{false}; // ordered by the customer through a table's QR code

    qint64 removedMinor{0}; // lines removed by adjustments
    qint64 subtotalMinor{0};
    qint64 deliveryFeeMinor{0};
    qint64 totalMinor{0};
    qint64 depositCreditMinor{0};
    qint64 payableMinor{0}; // still to be collected

    std::optional<QString> address;
    std::optional<double> distanceKm;
    std::optional<QString> note;
    std::optional<int> prepMinutes;
    // "NO_RESPONSE": cancelled because the restaurant did not answer in time.
    std::optional<QString> rejectReasonCode;
    std::optional<QString> rejectNote;
    std::optional<QDateTime> placedAt;
    std::optional<QDateTime> completedAt;
    QList<OrderLine> lines;
    std::optional<QDateTime> respondBy; // deadline for accepting or rejecting
    std::optional<QDateTime> estimatedReadyAt;
    bool prepLateNotified{false};
    bool respondReminded{false};
    bool ownDeliveryAsk{false}; // no driver found: does the restaurant deliver itself?
    // Where an order whose customer was absent goes back to ("RESTAURANT"), and when that was decided.
    std::optional<QString> returnTo;
    std::optional<QDateTime> resolvedAt;
    int extraPrepMinutes{0};
    std::optional<QString> customerPhone; // none for the platform's "+999" placeholders
    std::optional<QString> customerName;
    std::optional<QString> guestName; // trimmed, never blank
    std::optional<OrderDriver> driver;
    std::optional<QString> handoverCode;
    std::optional<QString> handoverQr;
    std::optional<QDateTime> pickedUpAt;
    std::optional<QString> pickupMethod; // "NUMBER": identified by the order number only
    std::optional<QDateTime> scheduledFor;
    bool autoAccepted{false};

    // A delivery on its way with the restaurant's own driver: the board keeps it among the ready ones.
    bool ownOnTheWay() const;

    // Reads one order of the platform's JSON. "id", "type" and "status" are required texts; other
    // members have their defaults when absent or null. Throws JsonReadError on a missing required
    // member or a member of another type than the record allows; callers treat the whole answer as
    // unreadable.
    static Order fromJson(const QJsonObject& json);

    bool operator==(const Order&) const = default;
};

// The largest quantity of `line` an adjustment may remove, so the order keeps at least one unit: the
// whole line when the order's other lines (those with another line id) hold units, else all but one.
// Never below 0.
int maxRemovable(const Order& order, const OrderLine& line);

} // namespace velmora
