#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <optional>

namespace velmora {

// The rules by which the platform accepts orders without a tap.
struct AutoAccept
{
    // The preparation time of the rules when the platform gives none.
    static constexpr int defaultPrepMinutes = 20;

    bool enabled{false};
    std::optional<qint64> maxOrderMinor;         // orders above it wait for a tap; none: no limit
    std::optional<int> maxActiveOrders;          // no automatic acceptance with this many in progress
    int prepMinutes{defaultPrepMinutes};         // given to an automatically accepted order
    QStringList types{QStringLiteral("PICKUP")}; // order-type codes the rules apply to

    // Anything but an object gives the default rules. "enabled" counts only as the JSON value
    // true; an absent or null "types" gives ["PICKUP"] while an empty list stays empty. Throws
    // JsonReadError when a number or the list is of another type.
    static AutoAccept fromJson(const QJsonValue& value);
    // All five members, a missing limit as null.
    QJsonObject toJson() const;

    bool operator==(const AutoAccept&) const = default;
};

} // namespace velmora
