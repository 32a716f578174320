/*
 * Reads the review figures leniently, except for the average, whose wrong type throws.
 */
#include "velmora_restaurant/team/domain/review_summary.h"

#include "velmora_foundation/core/json/json_record_reader.h"
#include "velmora_restaurant/team/domain/lenient_integer.h"

#include <QString>

namespace velmora {

ReviewSummary ReviewSummary::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader(json, QStringLiteral("review summary"));
    ReviewSummary summary;
    summary.count = lenientCount(reader.value("count"));
    summary.average = reader.optionalReal("average");
    summary.unanswered = lenientCount(reader.value("unanswered"));
    // An empty object stands in for a missing distribution, so each lookup below finds nothing and
    // counts 0.
    const QJsonObject distribution = reader.objectOrNone("distribution").value_or(QJsonObject());
    // The members are named "1" to "5" and stored one lower: the count under "4" lands at index 3.
    for (int stars = 1; stars <= 5; ++stars)
        summary.distribution[stars - 1] = lenientCount(distribution.value(QString::number(stars)));
    return summary;
}

} // namespace velmora
