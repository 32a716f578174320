/*
 * Joins the menu to the home: its two API objects, their controllers and one tab. The steps build
 * on each other through the session: makeApis fills the services, start() looks them up there to
 * build the controllers, and menuPage() finds the list controller when the page is made. A step
 * that finds its object missing does less instead of failing, so a session may run without the
 * page or without the stock.
 */
#include "velmora_restaurant/menu/ui/menu_entry.h"

#include "velmora_restaurant/menu/data/inventory_api.h"
#include "velmora_restaurant/menu/data/menu_api.h"
#include "velmora_restaurant/menu/l10n/menu_entry_texts.h"
#include "velmora_restaurant/menu/state/inventory_controller.h"
#include "velmora_restaurant/menu/state/menu_list_controller.h"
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
    // Declared optional in menuFeature(), so null is a normal case here and the controller's own
    // default interval applies.
    const MenuPeriods* periods = session.services.find<MenuPeriods>();
    auto& inventory = session.controllers.own(std::make_unique<InventoryController>(
        *inventoryApi, session.restaurantId,
        periods ? periods->inventory : InventoryController::defaultRefreshInterval));
    // Connected before start(), so a change reported while starting is passed on too. The callback
    // is copied, so the slot does not hold on to `session`; it may be empty, hence the check.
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

} // namespace

FeatureEntry menuFeature()
{
    const auto makeApis = [](ApiClient& api, TokenStore&, ObjectSet& services) {
        services.own(std::make_unique<MenuApi>(api));
        services.own(std::make_unique<InventoryApi>(api));
    };
    // The menu screen loads the menu as it opens.
    const FeatureTab menu{.tab = kMenuTab,
                          .label = &menu_entry_texts::tab,
                          .rank = 40,
                          .sideRank = 40,
                          .fits = [](const TabFit& fit) { return fit.can.editMenu(); },
                          .page = menuPage};
    return FeatureEntry{.name = "menu",
                        .makes = {inServices<MenuApi>(), inServices<InventoryApi>(),
                                  inControllers<MenuListController>(), inControllers<InventoryController>()},
                        .reads = {inServices<MenuPeriods>().optional()},
                        .makeApis = makeApis,
                        .start = start,
                        .tabs = {menu}};
}

} // namespace velmora
