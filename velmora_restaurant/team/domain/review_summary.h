#pragma once

#include <QJsonObject>

#include <array>
#include <optional>

namespace velmora {

// The figures of a restaurant's reviews: how many, their average, how many wait for a reply, and
// how many have each number of stars. The empty summary is the value before anything is loaded.
struct ReviewSummary
{
    int count{0};
    std::optional<double> average;
    int unanswered{0};
    // The reviews with 1 to 5 stars, at index 0 to 4.
    std::array<int, 5> distribution{};

    // The reviews with `stars` stars (1 to 5); 0 for any other number.
    int withStars(int stars) const { return stars >= 1 && stars <= 5 ? distribution[stars - 1] : 0; }

    // The integers never fail (see lenientInteger); a "distribution" that is not an object, or
    // lacks a star's member, gives 0 there. "average" must be a number or null: anything else
    // throws JsonReadError.
    static ReviewSummary fromJson(const QJsonObject& json);

    bool operator==(const ReviewSummary&) const = default;
};

} // namespace velmora
