#pragma once

#include <QDateTime>
#include <QJsonObject>

#include <optional>

namespace velmora {

// One fine the platform charged the restaurant (for a missed order, for instance).
struct RestaurantFine
{
    qint64 id{0};
    qint64 orderNumber{0}; // the number of the order it is for
    qint64 amountMinor{0};
    std::optional<QDateTime> createdAt;
    bool waived{false}; // not collected

    // "id", "orderNumber" and "amountMinor" are required numbers; "kind" only has to be a text.
    // Throws JsonReadError on a missing required member or a member of another type.
    static RestaurantFine fromJson(const QJsonObject& json);

    bool operator==(const RestaurantFine&) const = default;
};

} // namespace velmora
