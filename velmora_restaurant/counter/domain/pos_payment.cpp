#include "velmora_restaurant/counter/domain/pos_payment.h"

#include "velmora_restaurant/counter/domain/pos_json.h"

namespace velmora {

PosPayment PosPayment::fromJson(const QJsonObject& json)
{
    constexpr const char* record = "counter payment";
    pos_json::optionalText(json, QStringLiteral("kind"), record);
    PosPayment payment;
    payment.method =
        fromCode<PayMethod>(pos_json::textForm(json.value(QLatin1String("method")))).value_or(PayMethod::cash);
    payment.amountMinor = pos_json::integer(json.value(QLatin1String("amountMinor")));
    payment.label = pos_json::optionalText(json, QStringLiteral("label"), record);
    for (const QJsonValue& id : pos_json::list(json, QStringLiteral("lineIds"), record))
        payment.lineIds.append(pos_json::integer(id));
    return payment;
}

} // namespace velmora
