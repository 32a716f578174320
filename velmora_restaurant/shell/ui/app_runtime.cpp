/*
 * Opens the stores and builds the run's long-lived objects in an order where each finds its
 * dependencies ready. The session's reading is started first and awaited late, so the
 * configuration, preferences, language and theme are prepared in the meantime. Once the token
 * store arrives, the client and sign-in objects are built over it, then the API objects and the
 * alert platform.
 */
#include "velmora_restaurant/shell/ui/app_runtime.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/config/env.h"
#include "velmora_foundation/core/restaurant/restaurant_selection.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"
#include "velmora_foundation/core/storage/preferences.h"
#include "velmora_foundation/core/storage/secure_backend.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/orders/data/alert_platform.h"
#include "velmora_restaurant/orders/data/prefs_alert_memory.h"
#include "velmora_restaurant/orders/ui/customer_complaint_dialog.h"
#include "velmora_restaurant/shell/state/run_objects.h"
#include "velmora_restaurant/shell/ui/home_features.h"

namespace velmora {

AppRuntime::AppRuntime() = default;

AppRuntime::~AppRuntime()
{
    // Everything goes in the reverse order of its creation: each object refers to those before it.
    alertPlatform.reset();
    apis.reset();
    objects.reset();
    tokenStore.reset();
    sessionBackend.reset();
    theme.reset();
    // The selection, locale, alert memory and preferences follow as members, in reverse order of
    // declaration, so the preferences go last.
    toolkitLanguage.reset();
}

AppRuntime::SessionOpening AppRuntime::openSession(PluginRegistry& plugins)
{
    SessionOpening session;
    session.backend = defaultSessionBackend(plugins);
    session.store = PersistentTokenStore::open(session.backend);
    return session;
}

QCoro::Task<std::unique_ptr<AppRuntime>> AppRuntime::open(PluginRegistry& plugins,
                                                          std::unique_ptr<Preferences> preferences)
{
    // openSession runs as an argument, before the second form begins, so the reading is started
    // before the configuration is loaded.
    auto opening = open(openSession(plugins), std::move(preferences));
    co_return co_await std::move(opening);
}

QCoro::Task<std::unique_ptr<AppRuntime>> AppRuntime::open(SessionOpening session,
                                                          std::unique_ptr<Preferences> preferences)
{
    // Must come before RunObjects::make, which takes the API address from Env.
    co_await Env::load();

    auto runtime = std::make_unique<AppRuntime>();
    runtime->preferences = std::move(preferences);
    runtime->alertMemory = co_await PrefsAlertMemory::open(*runtime->preferences, Clock::system());
    runtime->locale = LocaleController::open(runtime->preferences.get());
    installCustomerComplaint(runtime->locale.get());
    runtime->selection = co_await RestaurantSelection::open(*runtime->preferences);
    // The first screen's theme does not depend on the session: it is made while the keyring answers.
    runtime->toolkitLanguage = std::make_unique<ToolkitLanguage>(runtime->locale.get());
    runtime->theme = std::make_unique<VmThemeContext>(runtime->locale.get());
    // Kept for the device identifier, which shares this backend with the token store.
    runtime->sessionBackend = std::move(session.backend);
    // The first point where the start waits for the session; everything after it needs the tokens.
    runtime->tokenStore = co_await std::move(session.store);
    runtime->objects = RunObjects::make(*runtime->tokenStore, runtime->sessionBackend);
    // One API object per server resource, each over the one client.
    runtime->apis = std::make_unique<ObjectSet>();
    // The API objects work over the client in `objects`, which is why the destructor drops them
    // before it.
    makeRunApis(*runtime->objects->api, *runtime->tokenStore, *runtime->apis);
    runtime->alertPlatform = realAlertPlatform(*runtime->alertMemory);
    co_return runtime;
}

} // namespace velmora
