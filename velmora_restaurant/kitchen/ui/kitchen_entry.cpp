#include "velmora_restaurant/kitchen/ui/kitchen_entry.h"

#include "velmora_foundation/ui/navigator.h"
#include "velmora_restaurant/kitchen/data/kitchen_api.h"
#include "velmora_restaurant/kitchen/data/kitchen_settings_api.h"
#include "velmora_restaurant/kitchen/l10n/kitchen_entry_texts.h"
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

// What the display's page is made with: gathered once as the kitchen starts (the counter's printing
// and this computer's print settings among them), so that the page finds them together or not at
// all.
struct DisplayParts
{
    KitchenController& kitchen;
    PrintService& printing;
    PosPrintPrefs& prefs;
    // Opens the counter and kitchen settings over `from`; none for those who may not.
    std::function<void(QWidget* from)> openSettings;
};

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
    const KitchenLink& lent = session.controllers.own(std::make_unique<KitchenLink>(std::move(link)));
    auto* printing = session.controllers.find<PrintService>();
    if (printing && prefs) {
        session.controllers.own(
            std::make_unique<DisplayParts>(DisplayParts{kitchen, *printing, *prefs, lent.openSettings}));
        if (printing->printed())
            session.controllers.own(
                std::make_unique<KitchenAutoPrint>(kitchen, *printing, *prefs, *printing->printed()));
    }
    kitchen.start();
}

// The display's page, with what the kitchen's start gathered for it.
QWidget* displayPage(const DisplayParts& parts, HomeContext& home, QWidget* parent)
{
    const bool cook = home.session.can.useKitchen();
    auto* shown = new KitchenPage(parts.kitchen, &parts.printing, parts.prefs, home.session.locale, cook, cook, parent);
    shown->setObjectName(QStringLiteral("page-kitchen"));
    QObject::connect(shown, &KitchenPage::settingsRequested, shown, [open = parts.openSettings, over = home.home] {
        if (open)
            open(over);
    });
    return shown;
}

QWidget* page(HomeContext& home, QWidget* parent)
{
    const auto* parts = home.session.controllers.find<DisplayParts>();
    return parts ? displayPage(*parts, home, parent) : nullptr;
}

} // namespace

FeatureEntry kitchenFeature()
{
    const auto makeApis = [](ApiClient& api, TokenStore&, ObjectSet& services) {
        services.own(std::make_unique<KitchenApi>(api));
        // The counter and kitchen settings, which the kitchen settings page and the tables read and write.
        services.own(std::make_unique<KitchenSettingsApi>(api));
    };
    const FeatureTab display{.tab = kKitchenTab,
                             .label = &kitchen_entry_texts::tab,
                             .rank = 80,
                             .sideRank = 60,
                             // On a narrow window, for those who do not manage.
                             .fits = [](const TabFit& fit) { return fit.offered && (fit.wide || !fit.can.manage()); },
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
    return FeatureEntry{.name = "kitchen",
                        .makes = {inServices<KitchenApi>(), inServices<KitchenSettingsApi>(),
                                  inControllers<KitchenController>(), inControllers<KitchenLink>(),
                                  inControllers<DisplayParts>(), inControllers<KitchenAutoPrint>()},
                        .reads = {inServices<KitchenPeriods>().optional(), inControllers<PosPrintPrefs>(),
                                  inControllers<PrintService>()},
                        .makeApis = makeApis,
                        .start = start,
                        .tabs = {display}};
}

} // namespace velmora
