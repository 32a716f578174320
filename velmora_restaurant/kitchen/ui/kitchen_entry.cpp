#include "velmora_restaurant/kitchen/ui/kitchen_entry.h"

#include "velmora_foundation/ui/navigator.h"
#include "velmora_restaurant/kitchen/data/kitchen_api.h"
#include "velmora_restaurant/kitchen/data/kitchen_settings_api.h"
#include "velmora_restaurant/kitchen/state/kitchen_auto_print.h"
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"
#include "velmora_restaurant/kitchen/state/kitchen_link.h"
#include "velmora_restaurant/kitchen/ui/kitchen_page.h"
#include "velmora_restaurant/kitchen/ui/kitchen_settings_page.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"
#include "velmora_restaurant/printing/state/print_service.h"

#include <utility>

namespace velmora {

namespace {

void start(FeatureSession& session)
{
    auto* api = session.services.find<KitchenApi>();
    if (!api || !session.can.useKitchen())
        return;
    const KitchenPeriods* periods = session.services.find<KitchenPeriods>();
    auto& kitchen = session.controllers.own(std::make_unique<KitchenController>(
        *api, session.restaurantId, session.clock, periods ? periods->poll : KitchenController::defaultPollInterval));
    // The home follows its mode (the tab goes in print-only kitchens) and its arrivals (the badge),
    // and only those: the tickets change at every poll (their waits grow), the home does not.
    QObject::connect(
        &kitchen, &KitchenController::changed, &kitchen,
        [&kitchen, changed = session.changed, shown = std::pair(kitchen.printOnly(), kitchen.newArrivals())]() mutable {
            const std::pair now(kitchen.printOnly(), kitchen.newArrivals());
            if (now == shown)
                return;
            shown = now;
            if (changed)
                changed();
        });
    // The counter and kitchen settings: only owners and managers change the restaurant's settings.
    KitchenLink link;
    link.printOnly = [&kitchen] { return kitchen.printOnly(); };
    auto* settingsApi = session.services.find<KitchenSettingsApi>();
    auto* prefs = session.controllers.find<PosPrintPrefs>();
    if (settingsApi && prefs) {
        link.openSettings = [settingsApi, id = session.restaurantId, &kitchen, prefs, manage = session.can.manage(),
                             locale = &session.locale](QWidget* from) {
            Navigator::push(from, new KitchenSettingsPage(
                                      std::make_unique<KitchenSettingsController>(*settingsApi, id, kitchen, manage),
                                      kitchen, *prefs, *locale));
        };
    }
    session.controllers.own(std::make_unique<KitchenLink>(std::move(link)));
    auto* printing = session.controllers.find<PrintService>();
    if (printing && prefs && printing->printed())
        session.controllers.own(std::make_unique<KitchenAutoPrint>(kitchen, *printing, *prefs, *printing->printed()));
    kitchen.start();
}

QWidget* page(HomeContext& home, QWidget* parent)
{
    const ObjectSet& made = home.session.controllers;
    auto* kitchen = made.find<KitchenController>();
    auto* printService = made.find<PrintService>();
    auto* prefs = made.find<PosPrintPrefs>();
    if (!kitchen || !printService || !prefs)
        return nullptr;
    const bool cook = home.session.can.useKitchen();
    auto* shown = new KitchenPage(*kitchen, printService, *prefs, home.session.locale, cook, cook, parent);
    shown->setObjectName(QStringLiteral("page-kitchen"));
    const KitchenLink* link = made.find<KitchenLink>();
    QObject::connect(shown, &KitchenPage::settingsRequested, shown,
                     [open = link ? link->openSettings : nullptr, over = home.home] {
                         if (open)
                             open(over);
                     });
    return shown;
}

} // namespace

FeatureEntry kitchenFeature()
{
    const auto makeApis = [](ApiClient& api, TokenStore&, ObjectSet& services) {
        services.own(std::make_unique<KitchenApi>(api));
        // The counter and kitchen settings, which the kitchen settings page and the tables read and write.
        services.own(std::make_unique<KitchenSettingsApi>(api));
    };
    const FeatureTab display{.tab = HomeTab::kitchen,
                             .planFeature = QStringLiteral("KITCHEN"),
                             // A print-only kitchen has no display.
                             .shows =
                                 [](const ObjectSet& made) {
                                     const auto* kitchen = made.find<KitchenController>();
                                     return kitchen && !kitchen->printOnly();
                                 },
                             .badge =
                                 [](const ObjectSet& made) {
                                     const auto* kitchen = made.find<KitchenController>();
                                     return kitchen ? kitchen->newArrivals() : 0;
                                 },
                             .page = page,
                             .refresh =
                                 [](const ObjectSet& made) {
                                     if (auto* kitchen = made.find<KitchenController>())
                                         kitchen->refreshLater();
                                 },
                             // The load is the page's alone; the tickets ring and count on the tab.
                             .watch =
                                 [](const ObjectSet& made, bool shown) {
                                     if (auto* kitchen = made.find<KitchenController>())
                                         kitchen->setWatched(shown);
                                 }};
    return FeatureEntry{.name = "kitchen", .makeApis = makeApis, .start = start, .tabs = {display}};
}

} // namespace velmora
