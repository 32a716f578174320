/*
 * Builds both account controllers over one client, after the API objects they refer to.
 */
#include "velmora_plans/state/account_controllers.h"

namespace velmora {

AccountControllers AccountControllers::make(ApiClient& client, QString organizationId, const Clock& clock)
{
    AccountControllers made;
    made.accountApi = std::make_unique<AccountApi>(client);
    made.proofsApi = std::make_unique<PaymentProofsApi>(client);
    // Takes a copy of the id, since the next line moves it away.
    made.account = std::make_unique<AccountController>(*made.accountApi, organizationId, clock);
    made.proofs = std::make_unique<PaymentProofsController>(*made.proofsApi, std::move(organizationId));
    return made;
}

} // namespace velmora
