#pragma once

#include "velmora_plans/domain/payment_account.h"
#include "velmora_plans/domain/payment_proof.h"

#include <QJsonObject>
#include <QList>

#include <optional>

namespace velmora {

// The payment section's data: the receiving account (none: pay at the agent only) and the proofs
// sent, in the server's order.
struct PaymentView
{
    std::optional<PaymentAccount> account;
    QList<PaymentProof> proofs;

    // "proofs" may be null or missing; every element must be an object. Throws JsonReadError.
    static PaymentView fromJson(const QJsonObject& json);

    bool operator==(const PaymentView&) const = default;
};

} // namespace velmora
