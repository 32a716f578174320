/*
 * Assembles the payment section by passing the "account" value and the "proofs" objects to their
 * own readers; exceptions from either pass through, so one unreadable proof costs the whole view.
 */
#include "velmora_plans/domain/payment_view.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

PaymentView PaymentView::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("payment view"));
    PaymentView view;
    view.account = PaymentAccount::fromJson(in.value("account"));
    for (const QJsonObject& proof : in.objects("proofs"))
        view.proofs.append(PaymentProof::fromJson(proof));
    return view;
}

} // namespace velmora
