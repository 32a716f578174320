#pragma once

#include <QJsonObject>

namespace velmora {

// The restaurant's commission points, in minor units (100 make one point, worth one dinar): the
// credited ones can be used, the pending ones wait for the platform to receive the commission of
// their order. With them, how many customers are credited to the restaurant and how many of them
// are active.
struct PointsSummary
{
    qint64 creditedMinor{0};
    qint64 pendingMinor{0};
    qint64 customers{0};
    qint64 activeCustomers{0};

    // "pointsMinor" and "pendingPointsMinor" are required numbers; "customers" an optional object
    // whose optional "total" and "active" count 0 when missing. Numbers are truncated toward zero.
    // Anything else throws JsonReadError.
    static PointsSummary fromJson(const QJsonObject& json);

    bool operator==(const PointsSummary&) const = default;
};

} // namespace velmora
