#pragma once

#include <QJsonObject>

#include <optional>

namespace velmora {

// Today's figures of the restaurant, as the platform computes them.
struct TodaySummary
{
    qint64 salesMinor{0};
    std::optional<int> changePercent; // against yesterday's sales; none: nothing to compare with
    int ordersCount{0};
    std::optional<int> avgPrepMinutes; // none also for a negative figure
    std::optional<double> rating;

    // Numbers are truncated toward zero, the rating excepted. Throws JsonReadError when a member
    // is present but not a number.
    static TodaySummary fromJson(const QJsonObject& json);

    bool operator==(const TodaySummary&) const = default;
};

} // namespace velmora
