/*
 * Builds a page from its JSON, the summary first and then the reviews in the order received; one
 * unreadable review fails the whole page.
 */
#include "velmora_restaurant/team/domain/review_list.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

ReviewList ReviewList::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader(json, QStringLiteral("reviews"));
    const std::optional<QJsonObject> summary = reader.objectOrNone("summary");
    // fail() throws, so `*summary` below is reached only when the object is there.
    if (!summary)
        reader.fail("summary", "an object");
    ReviewList list;
    list.summary = ReviewSummary::fromJson(*summary);
    const QList<QJsonObject> items = reader.objects("items");
    list.items.reserve(items.size());
    for (const QJsonObject& item : items)
        list.items.append(Review::fromJson(item));
    return list;
}

} // namespace velmora
