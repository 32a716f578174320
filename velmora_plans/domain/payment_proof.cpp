/*
 * Fills a proof from its JSON object, the five required members first and the two optional ones
 * after; a failed read throws before the return, so no partly filled proof gets out.
 */
#include "velmora_plans/domain/payment_proof.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

PaymentProof PaymentProof::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("payment proof"));
    PaymentProof proof;
    proof.id = in.requiredText("id");
    proof.method = in.requiredText("method");
    proof.amountMinor = in.requiredInteger("amountMinor");
    proof.paidOn = in.requiredText("paidOn");
    proof.status = in.requiredText("status");
    // Left empty rather than set to 0 when absent, because shownAmountMinor() falls back to the
    // sent amount only for an empty value; a confirmed 0 is shown as 0.
    proof.confirmedAmountMinor = in.optionalInteger("confirmedAmountMinor");
    proof.rejectReason = in.optionalText("rejectReason");
    return proof;
}

} // namespace velmora
