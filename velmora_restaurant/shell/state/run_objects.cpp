/*
 * Builds the objects that stand on the stored session in a single pass, where each constructor
 * takes references to objects already made. The client works over the token store, the sign-in
 * controller over its API object and the device identifier, and the push binding joins the
 * registrar to that controller. The plan-lock callback is set before the sign-in controller
 * exists, so a refusal during its session restore is already reported.
 */
#include "velmora_restaurant/shell/state/run_objects.h"

#include "velmora_auth/data/auth_api.h"
#include "velmora_auth/data/device_id_holder.h"
#include "velmora_auth/state/auth_controller.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/config/env.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"
#include "velmora_plans/state/plan_lock_events.h"
#include "velmora_push/data/firebase_push_transport.h"
#include "velmora_push/state/push_registrar.h"
#include "velmora_push/state/push_session_binding.h"

namespace velmora {

// Defined here, where the member types are complete: the header only declares them, and a
// unique_ptr cannot delete an incomplete type.
RunObjects::RunObjects() = default;
RunObjects::~RunObjects() = default;

std::unique_ptr<RunObjects> RunObjects::make(PersistentTokenStore& tokens,
                                             std::shared_ptr<KeyValueBackend> sessionBackend)
{
    auto made = std::make_unique<RunObjects>();
    RunObjects& run = *made;
    run.api = std::make_unique<ApiClient>(Env::apiUrl(), tokens);
    // Every feature the server refuses as locked by the plan reaches the plan controllers at once.
    run.api->onPlanLocked = [](const QString& feature, const QString& path) {
        PlanLockEvents::instance().report(feature, path);
    };
    // The device identifier lives in the same secure store as the session.
    run.deviceIds = std::make_unique<DeviceIdHolder>(std::move(sessionBackend));
    run.authApi = std::make_unique<AuthApi>(*run.api, tokens);
    run.auth = std::make_unique<AuthController>(*run.authApi, *run.deviceIds);
    run.pushTransport = std::make_unique<FirebasePushTransport>();
    run.pushRegistrar =
        std::make_unique<PushRegistrar>(PushApp::restaurant, *run.pushTransport, PushRegistrar::postingTo(*run.api));
    run.pushBinding = std::make_unique<PushSessionBinding>(*run.pushRegistrar, *run.auth);
    return made;
}

} // namespace velmora
