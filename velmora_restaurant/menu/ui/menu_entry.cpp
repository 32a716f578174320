#include "velmora_restaurant/menu/ui/menu_entry.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/menu/data/inventory_api.h"
#include "velmora_restaurant/menu/data/menu_api.h"
#include "velmora_restaurant/menu/state/inventory_controller.h"
#include "velmora_restaurant/menu/state/menu_list_controller.h"
#include "velmora_restaurant/menu/ui/inventory_page.h"
#include "velmora_restaurant/menu/ui/menu_screen.h"

namespace velmora {

namespace {

void start(FeatureSession& session)
{
    if (auto* api = session.services.find<MenuApi>())
        session.controllers.own(std::make_unique<MenuListController>(*api, session.restaurantId));
    // The stock per menu item: for those who may change the menu.
    auto* inventoryApi = session.services.find<InventoryApi>();
    if (!inventoryApi || !session.can.editMenu())
        return;
    const MenuPeriods* periods = session.services.find<MenuPeriods>();
    auto& inventory = session.controllers.own(std::make_unique<InventoryController>(
        *inventoryApi, session.restaurantId,
        periods ? periods->inventory : InventoryController::defaultRefreshInterval));
    QObject::connect(&inventory, &InventoryController::changed, &inventory, [changed = session.changed] {
        if (changed)
            changed();
    });
    inventory.start();
}

QWidget* menuPage(HomeContext& home, QWidget* parent)
{
    auto* menu = home.session.controllers.find<MenuListController>();
    if (!menu)
        return nullptr;
    return new MenuScreen(*menu, &home.session.locale, parent);
}

QWidget* inventoryPage(HomeContext& home, QWidget* parent)
{
    auto* inventory = home.session.controllers.find<InventoryController>();
    if (!inventory)
        return nullptr;
    auto* page = new InventoryPage(*inventory, home.session.locale, parent);
    page->setObjectName(QStringLiteral("page-inventory"));
    return page;
}

} // namespace

FeatureEntry menuFeature()
{
    const auto makeApis = [](ApiClient& api, TokenStore&, ObjectSet& services) {
        services.own(std::make_unique<MenuApi>(api));
        services.own(std::make_unique<InventoryApi>(api));
    };
    // The menu screen loads the menu as it opens.
    const FeatureTab menu{.tab = HomeTab::menu,
                          .page = menuPage,
                          .onFirstShow = true,
                          .relayout = [](HomeContext&, QWidget* page, const PageLayout& layout) {
                              if (auto* screen = qobject_cast<MenuScreen*>(page))
                                  screen->setBottomInset(layout.bottomInset);
                          }};
    const FeatureTab stock{.tab = HomeTab::inventory,
                           .planFeature = QStringLiteral("INVENTORY"),
                           .page = inventoryPage,
                           .refresh = [](const ObjectSet& made) {
                               if (auto* inventory = made.find<InventoryController>())
                                   launchTask(inventory->refresh(), QStringLiteral("[menu]"), inventory);
                           }};
    return FeatureEntry{.name = "menu", .makeApis = makeApis, .start = start, .tabs = {menu, stock}};
}

} // namespace velmora
