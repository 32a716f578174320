#pragma once

#include "velmora_plans/data/account_api.h"
#include "velmora_plans/data/payment_proofs_api.h"
#include "velmora_plans/state/account_controller.h"
#include "velmora_plans/state/payment_proofs_controller.h"

#include <QString>

#include <memory>

namespace velmora {

class ApiClient;
class Clock;

// What the account page binds to for one restaurant: the statement and the payment proofs, each
// controller with the API object it calls. The controllers go before their API objects.
struct AccountControllers
{
    std::unique_ptr<AccountApi> accountApi;
    std::unique_ptr<PaymentProofsApi> proofsApi;
    std::unique_ptr<AccountController> account;
    std::unique_ptr<PaymentProofsController> proofs;

    // Both over `client` for `organizationId` (empty: no restaurant known). `client` and `clock`
    // must outlive them.
    static AccountControllers make(ApiClient& client, QString organizationId, const Clock& clock);
};

} // namespace velmora
