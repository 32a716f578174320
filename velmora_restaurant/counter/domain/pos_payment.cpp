/*
 * Reads one recorded payment, with cash standing in for an unknown method.
 */
#include "velmora_restaurant/counter/domain/pos_payment.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

PosPayment PosPayment::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("counter payment"));
    // The kind is not kept, but a wrong type still rejects the payment.
    in.checkText("kind");
    PosPayment payment;
    payment.method = fromCode<PayMethod>(in.looseText("method")).value_or(PayMethod::cash);
    payment.amountMinor = in.looseInteger("amountMinor");
    payment.label = in.optionalText("label");
    // Ids may come as numbers or texts, so each is read loosely.
    for (const QJsonValue& id : in.list("lineIds"))
        payment.lineIds.append(JsonRecordReader::looseIntegerOf(id));
    return payment;
}

} // namespace velmora
