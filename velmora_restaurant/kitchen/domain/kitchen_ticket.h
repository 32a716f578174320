#pragma once

#include "velmora_restaurant/kitchen/domain/kitchen_line.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// The display column of a kitchen ticket: new, in preparation, ready.
enum class KitchenColumn { fresh, preparing, done };

// How late an order is.
enum class Urgency { ok, warn, late };

// One order on the kitchen display.
struct KitchenTicket
{
    QString orderId;
    qint64 number{0};
    // "ONLINE" for platform orders, "IN_STORE" for the counter's and the tables'.
    QString channel{QStringLiteral("IN_STORE")};
    // "TABLE", "DELIVERY", "PICKUP" or any type the server sends.
    QString type{QStringLiteral("PICKUP")};
    std::optional<QString> tableLabel;
    // Who entered a table order.
    std::optional<QString> staffName;
    // Ordered by the guest through the table's QR code.
    bool fromCustomer{false};
    std::optional<QString> guestName;
    std::optional<QString> customerName;
    std::optional<QString> note;
    bool rush{false};
    KitchenColumn column{KitchenColumn::fresh};
    // The server's urgency, carried through local copies.
    Urgency urgency{Urgency::ok};
    // Held within a hundred years either way where read: the display adds the time since the
    // answer to it.
    qint64 waitSeconds{0};
    static constexpr qint64 maxWaitSeconds = qint64(100) * 366 * 24 * 3600;
    std::optional<QDateTime> placedAt;
    // A pre-order's time.
    std::optional<QDateTime> scheduledFor;
    // "OWN" when the restaurant delivers with its own driver.
    std::optional<QString> deliveryMode;
    std::optional<QString> deliveryStatus;
    std::optional<QString> driverName;
    bool canRecall{false};
    QList<KitchenLine> lines;

    // Throws JsonReadError when a member that must be a text, an object list or null holds another
    // JSON type.
    static KitchenTicket fromJson(const QJsonObject& json);

    bool hasAdditions() const;
    // A copy with these lines in this column; a ticket moved to done is no longer urgent and may
    // be recalled, any other loses the recall.
    KitchenTicket copyWithLines(QList<KitchenLine> newLines, KitchenColumn newColumn) const;
    // Equal in everything but the wait the platform counted and the urgency it drew from it: both
    // move on at every answer while the order itself stays as it was.
    bool sameApartFromWait(const KitchenTicket& other) const;

    friend bool operator==(const KitchenTicket&, const KitchenTicket&) = default;
};

// The column of a ticket from its lines: done when every line is done (also with none), in
// preparation when any line has left "NEW", else new.
KitchenColumn columnOfLines(const QList<KitchenLine>& lines);

} // namespace velmora
