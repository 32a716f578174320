#pragma once

#include <qcoro/qcorotask.h>

#include <memory>

#include "velmora_foundation/core/app/object_set.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"

namespace velmora {

class AlertMemory;
class AlertPlatform;
class KeyValueBackend;
class LocaleController;
class PluginRegistry;
class Preferences;
class RestaurantSelection;
struct RunObjects;
class ToolkitLanguage;
class VmThemeContext;

// Everything the application's start-up creates for the whole run, in the order it creates it.
// Nothing here is replaced while the program runs, also not when another user signs in.
class AppRuntime
{
public:
    std::unique_ptr<Preferences> preferences;
    std::shared_ptr<KeyValueBackend> sessionBackend;
    std::unique_ptr<PersistentTokenStore> tokenStore;
    std::unique_ptr<AlertMemory> alertMemory;
    std::unique_ptr<LocaleController> locale;
    std::unique_ptr<RestaurantSelection> selection;
    // The toolkit's language and the theme, made while the keyring is still answering.
    std::unique_ptr<ToolkitLanguage> toolkitLanguage;
    std::unique_ptr<VmThemeContext> theme;
    // The client, the sign-in and the push registration over the stored session.
    std::unique_ptr<RunObjects> objects;
    // The API client and every API object over it, one per server resource, found by their type:
    // the restaurants' own and those each feature makes.
    std::unique_ptr<ObjectSet> apis;
    std::unique_ptr<AlertPlatform> alertPlatform;

    AppRuntime();
    ~AppRuntime();
    AppRuntime(const AppRuntime&) = delete;
    AppRuntime& operator=(const AppRuntime&) = delete;

    // The stored session's reading, started ahead of the rest of the start: the keyring answers on
    // a thread of its own (a first answer takes a bus connection and a key exchange) while the
    // program goes on with its other work.
    struct SessionOpening
    {
        std::shared_ptr<KeyValueBackend> backend;
        QCoro::Task<std::unique_ptr<PersistentTokenStore>> store;
    };
    static SessionOpening openSession(PluginRegistry& plugins);

    // Reads config.json, opens the other stores one after another (never in parallel), makes the
    // theme, then takes the session once read and builds the API client and the sign-in controller,
    // which restores a stored session at once. Never fails: each store falls back to its defaults.
    // The first form starts the session's reading itself.
    static QCoro::Task<std::unique_ptr<AppRuntime>> open(PluginRegistry& plugins,
                                                         std::unique_ptr<Preferences> preferences);
    static QCoro::Task<std::unique_ptr<AppRuntime>> open(SessionOpening session,
                                                         std::unique_ptr<Preferences> preferences);
};

} // namespace velmora
