/*
 * Builds the objects the application shares for its whole run and takes them down again. The open
 * coroutine loads the environment, opens the stores one by one, then stacks the API client,
 * sign-in, push and alert objects on top of them. Later objects are given references to earlier
 * ones, so the order of creation is a dependency order and the destructor walks it backwards.
 */
#include "velmora_restaurant/ui/shell/app_runtime.h"

#include "velmora_auth/data/auth_api.h"
#include "velmora_auth/data/device_id_holder.h"
#include "velmora_auth/state/auth_controller.h"
#include "velmora_auth/state/firebase_push_transport.h"
#include "velmora_auth/state/push_registrar.h"
#include "velmora_auth/state/push_session_binding.h"
#include "velmora_restaurant/config/env.h"
#include "velmora_restaurant/data/api_client.h"
#include "velmora_restaurant/data/orders_api.h"
#include "velmora_restaurant/data/pos_api.h"
#include "velmora_restaurant/data/persistent_token_store.h"
#include "velmora_restaurant/l10n/locale_controller.h"
#include "velmora_restaurant/platform/alert_platform.h"
#include "velmora_restaurant/platform/clock.h"
#include "velmora_restaurant/platform/preferences.h"
#include "velmora_restaurant/platform/secure_backend.h"
#include "velmora_restaurant/state/prefs_alert_memory.h"
#include "velmora_restaurant/state/restaurant_selection.h"

namespace velmora {

// Defined here and not in the header, which only forward-declares the member types: unique_ptr
// needs them complete.
AppRuntime::AppRuntime() = default;

// Members not reset in the body are destroyed after it, in reverse order of declaration, so the
// stores outlive the API client.
AppRuntime::~AppRuntime()
{
    // Everything goes in the reverse order of its creation: each object refers to those before it.
    alertPlatform.reset();
    posApi.reset();
    ordersApi.reset();
    pushBinding.reset();
    pushRegistrar.reset();
    pushTransport.reset();
    auth.reset();
    authApi.reset();
    deviceIds.reset();
    api.reset();
}

// The plugins reference is first used after a suspension, so the registry must outlive the wait
// for Env::load. The preferences must not be null, as they are dereferenced below.
QCoro::Task<std::unique_ptr<AppRuntime>> AppRuntime::open(PluginRegistry& plugins,
                                                          std::unique_ptr<Preferences> preferences)
{
    // Must finish before Env::apiUrl is read for the API client.
    co_await Env::load();

    auto runtime = std::make_unique<AppRuntime>();
    runtime->preferences = std::move(preferences);
    // Shared ownership: the token store and the device identifier holder are both handed this
    // backend.
    runtime->sessionBackend = defaultSessionBackend(plugins);
    runtime->tokenStore = co_await PersistentTokenStore::open(runtime->sessionBackend);
    runtime->alertMemory = co_await PrefsAlertMemory::open(*runtime->preferences, Clock::system());
    runtime->locale = LocaleController::open(runtime->preferences.get());
    runtime->selection = co_await RestaurantSelection::open(*runtime->preferences);
    runtime->api = std::make_unique<ApiClient>(Env::apiUrl(), *runtime->tokenStore);
    // The device identifier lives in the same secure store as the session.
    runtime->deviceIds = std::make_unique<DeviceIdHolder>(runtime->sessionBackend);
    runtime->authApi = std::make_unique<AuthApi>(*runtime->api, *runtime->tokenStore);
    runtime->auth = std::make_unique<AuthController>(*runtime->authApi, *runtime->deviceIds);
    runtime->pushTransport = std::make_unique<FirebasePushTransport>();
    runtime->pushRegistrar = std::make_unique<PushRegistrar>(PushApp::restaurant, *runtime->pushTransport,
                                                             PushRegistrar::postingTo(*runtime->api));
    runtime->pushBinding = std::make_unique<PushSessionBinding>(*runtime->pushRegistrar, *runtime->auth);
    // One API object per server resource, each over the one client.
    runtime->ordersApi = std::make_unique<OrdersApi>(*runtime->api);
    runtime->posApi = std::make_unique<PosApi>(*runtime->api);
    runtime->alertPlatform = realAlertPlatform(*runtime->alertMemory);
    co_return runtime;
}

} // namespace velmora
