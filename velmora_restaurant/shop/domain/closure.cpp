/*
 * Converts one closure to and from JSON, carrying both days as the texts they are, without turning
 * them into dates.
 */
#include "velmora_restaurant/shop/domain/closure.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

Closure Closure::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("closure")};
    return Closure{reader.text(QStringLiteral("from"), {}), reader.text(QStringLiteral("to"), {}),
                   reader.optionalText(QStringLiteral("reason"))};
}

QJsonObject Closure::toJson() const
{
    QJsonObject json{{QStringLiteral("from"), from}, {QStringLiteral("to"), to}};
    // An empty reason is left out like a missing one, so both give the same body.
    if (reason && !reason->isEmpty())
        json.insert(QStringLiteral("reason"), *reason);
    return json;
}

} // namespace velmora
