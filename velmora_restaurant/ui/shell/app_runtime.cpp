#include "velmora_restaurant/ui/shell/app_runtime.h"

#include "velmora_restaurant/config/env.h"
#include "velmora_restaurant/data/api_client.h"
#include "velmora_restaurant/data/persistent_token_store.h"
#include "velmora_restaurant/l10n/locale_controller.h"
#include "velmora_restaurant/platform/preferences.h"
#include "velmora_restaurant/platform/secure_backend.h"
#include "velmora_restaurant/state/restaurant_selection.h"

namespace velmora {

AppRuntime::AppRuntime() = default;

AppRuntime::~AppRuntime()
{
    // The client reads the token store while it lives: let it go first.
    api.reset();
}

QCoro::Task<std::unique_ptr<AppRuntime>> AppRuntime::open(PluginRegistry& plugins,
                                                          std::unique_ptr<Preferences> preferences)
{
    co_await Env::load();

    auto runtime = std::make_unique<AppRuntime>();
    runtime->preferences = std::move(preferences);
    runtime->sessionBackend = defaultSessionBackend(plugins);
    runtime->tokenStore = co_await PersistentTokenStore::open(runtime->sessionBackend);
    runtime->locale = LocaleController::open(runtime->preferences.get());
    runtime->selection = co_await RestaurantSelection::open(*runtime->preferences);
    runtime->api = std::make_unique<ApiClient>(Env::apiUrl(), *runtime->tokenStore);
    co_return runtime;
}

} // namespace velmora
