#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// A customer's rating of one order, 1 to 5 stars with an optional comment, and the restaurant's
// reply. The order's id identifies the review.
struct Review
{
    QString orderId;
    qint64 orderNumber{0};
    int stars{0};
    std::optional<QString> comment;
    // A UTC instant; shown in local time.
    std::optional<QDateTime> createdAt;
    std::optional<QString> reply;
    std::optional<QString> customerName;

    // A reply is there and not empty.
    bool answered() const { return reply && !reply->isEmpty(); }

    // "orderId" must be a text, and "comment", "reply" and "customerName" texts or null. The
    // integers never fail (see lenientInteger); a "createdAt" that is not an ISO-8601 text reads as
    // none. Throws JsonReadError otherwise.
    static Review fromJson(const QJsonObject& json);

    bool operator==(const Review&) const = default;
};

} // namespace velmora
