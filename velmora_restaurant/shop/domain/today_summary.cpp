/*
 * Reads the day's figures from JSON, where a missing sales total becomes 0 while a missing change,
 * preparation time or rating stays none.
 */
#include "velmora_restaurant/shop/domain/today_summary.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

TodaySummary TodaySummary::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("today's figures")};
    TodaySummary today;
    today.salesMinor = reader.integer(QStringLiteral("salesMinor"), 0);
    today.changePercent = reader.optionalCount(QStringLiteral("changePercent"));
    today.ordersCount = reader.count(QStringLiteral("ordersCount"));
    today.avgPrepMinutes = reader.optionalCount(QStringLiteral("avgPrepMinutes"));
    // A preparation time of -3 is dropped, whereas changePercent keeps its sign: -12 is a fall in
    // sales.
    if (today.avgPrepMinutes && *today.avgPrepMinutes < 0)
        today.avgPrepMinutes.reset();
    today.rating = reader.optionalReal(QStringLiteral("rating"));
    return today;
}

} // namespace velmora
