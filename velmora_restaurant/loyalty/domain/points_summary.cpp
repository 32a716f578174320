/*
 * Turns the points JSON into a summary through two checked readers, the outer object first and its
 * customers object second; a throw from either leaves the caller with no half-filled summary.
 */
#include "velmora_restaurant/loyalty/domain/points_summary.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

PointsSummary PointsSummary::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader(json, QStringLiteral("points summary"));
    PointsSummary summary;
    summary.creditedMinor = reader.requiredInteger("pointsMinor");
    summary.pendingMinor = reader.requiredInteger("pendingPointsMinor");
    // Without the object both counts keep the 0 of their member initializers.
    if (const std::optional<QJsonObject> customers = reader.objectOrNone("customers")) {
        const JsonRecordReader counts(*customers, QStringLiteral("points customers"));
        summary.customers = counts.integer("total", 0);
        summary.activeCustomers = counts.integer("active", 0);
    }
    return summary;
}

} // namespace velmora
