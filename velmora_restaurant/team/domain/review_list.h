#pragma once

#include "velmora_restaurant/team/domain/review.h"
#include "velmora_restaurant/team/domain/review_summary.h"

#include <QJsonObject>
#include <QList>

namespace velmora {

// One page of reviews as the platform answers it, with the summary of all of them.
struct ReviewList
{
    QList<Review> items;
    ReviewSummary summary;

    // "summary" must be an object; "items" a list of objects, or missing or null (no reviews).
    // Throws JsonReadError otherwise, or when a review cannot be read.
    static ReviewList fromJson(const QJsonObject& json);
};

} // namespace velmora
