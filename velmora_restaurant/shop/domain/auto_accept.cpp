/*
 * Converts the auto-accept rules to and from JSON. Reading starts from the default rules and
 * overwrites them member by member, so a member the platform leaves out keeps its default.
 */
#include "velmora_restaurant/shop/domain/auto_accept.h"

#include "velmora_foundation/core/json/json_record_reader.h"

#include <QJsonArray>

namespace velmora {

AutoAccept AutoAccept::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return {};
    const JsonRecordReader reader{value.toObject(), QStringLiteral("auto-accept rules")};
    AutoAccept rules;
    rules.enabled = reader.value(QStringLiteral("enabled")) == QJsonValue(true);
    rules.maxOrderMinor = reader.optionalInteger(QStringLiteral("maxOrderMinor"));
    rules.maxActiveOrders = reader.optionalCount(QStringLiteral("maxActiveOrders"));
    rules.prepMinutes = reader.count(QStringLiteral("prepMinutes"), defaultPrepMinutes);
    if (reader.has(QStringLiteral("types"))) {
        // The default PICKUP must go first, or a listed ["TABLE"] would read as PICKUP and TABLE.
        rules.types.clear();
        // An entry that is not a text is kept in its text form, the number 5 as "5".
        for (const QJsonValue& type : reader.list(QStringLiteral("types")))
            rules.types.append(JsonRecordReader::textOf(type).value_or(type.toVariant().toString()));
    }
    return rules;
}

QJsonObject AutoAccept::toJson() const
{
    // The cast lets one lambda serve both the amount and the count.
    const auto orNull = [](const auto& limit) { return limit ? QJsonValue(qint64(*limit)) : QJsonValue(); };
    return {{QStringLiteral("enabled"), enabled},
            {QStringLiteral("maxOrderMinor"), orNull(maxOrderMinor)},
            {QStringLiteral("maxActiveOrders"), orNull(maxActiveOrders)},
            {QStringLiteral("prepMinutes"), prepMinutes},
            {QStringLiteral("types"), QJsonArray::fromStringList(types)}};
}

} // namespace velmora
