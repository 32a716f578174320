#pragma once

#include <qcoro/qcorotask.h>

#include <memory>

namespace velmora {

class ApiClient;
class KeyValueBackend;
class LocaleController;
class PersistentTokenStore;
class PluginRegistry;
class Preferences;
class RestaurantSelection;

// Everything the application's start-up creates for the whole run, in the order it creates it.
// Nothing here is replaced while the program runs, also not when another user signs in.
class AppRuntime
{
public:
    std::unique_ptr<Preferences> preferences;
    std::shared_ptr<KeyValueBackend> sessionBackend;
    std::unique_ptr<PersistentTokenStore> tokenStore;
    std::unique_ptr<LocaleController> locale;
    std::unique_ptr<RestaurantSelection> selection;
    std::unique_ptr<ApiClient> api;

    AppRuntime();
    ~AppRuntime();
    AppRuntime(const AppRuntime&) = delete;
    AppRuntime& operator=(const AppRuntime&) = delete;

    // Reads config.json, then opens the stores one after another (never in parallel) and builds the
    // API client. Never fails: each store falls back to its defaults.
    static QCoro::Task<std::unique_ptr<AppRuntime>> open(PluginRegistry& plugins, std::unique_ptr<Preferences> preferences);
};

} // namespace velmora
