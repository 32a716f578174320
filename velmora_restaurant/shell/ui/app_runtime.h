#pragma once

#include <qcoro/qcorotask.h>

#include <memory>

namespace velmora {

class AlertMemory;
class AlertPlatform;
class ApiClient;
class AuthApi;
class AuthController;
class DeviceIdHolder;
class KeyValueBackend;
class LocaleController;
class MenuApi;
class OnboardingApi;
class InventoryApi;
class TablesApi;
class OrdersApi;
class KitchenApi;
class PlanApi;
class PosApi;
class TableOrdersApi;
class PersistentTokenStore;
class PluginRegistry;
class Preferences;
class PushRegistrar;
class PushSessionBinding;
class PushTransport;
class RestaurantSelection;
class RestaurantsApi;
class ShopApi;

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
    std::unique_ptr<ApiClient> api;
    std::unique_ptr<DeviceIdHolder> deviceIds;
    std::unique_ptr<AuthApi> authApi;
    std::unique_ptr<AuthController> auth;
    std::unique_ptr<PushTransport> pushTransport;
    std::unique_ptr<PushRegistrar> pushRegistrar;
    std::unique_ptr<PushSessionBinding> pushBinding;
    std::unique_ptr<OrdersApi> ordersApi;
    std::unique_ptr<RestaurantsApi> restaurantsApi;
    std::unique_ptr<PlanApi> planApi;
    std::unique_ptr<ShopApi> shopApi;
    std::unique_ptr<OnboardingApi> onboardingApi;
    std::unique_ptr<PosApi> posApi;
    std::unique_ptr<KitchenApi> kitchenApi;
    std::unique_ptr<TableOrdersApi> tableOrdersApi;
    std::unique_ptr<InventoryApi> inventoryApi;
    std::unique_ptr<MenuApi> menuApi;
    std::unique_ptr<TablesApi> tablesApi;
    std::unique_ptr<AlertPlatform> alertPlatform;

    AppRuntime();
    ~AppRuntime();
    AppRuntime(const AppRuntime&) = delete;
    AppRuntime& operator=(const AppRuntime&) = delete;

    // Reads config.json, opens the stores one after another (never in parallel), builds the API
    // client and the sign-in controller, which restores a stored session at once. Never fails: each
    // store falls back to its defaults.
    static QCoro::Task<std::unique_ptr<AppRuntime>> open(PluginRegistry& plugins,
                                                         std::unique_ptr<Preferences> preferences);
};

} // namespace velmora
