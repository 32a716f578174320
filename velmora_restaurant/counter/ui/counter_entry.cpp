#include "velmora_restaurant/counter/ui/counter_entry.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/counter/data/pos_queue_file_store.h"
#include "velmora_restaurant/counter/domain/counter_log_tag.h"
#include "velmora_restaurant/counter/l10n/counter_entry_texts.h"
#include "velmora_restaurant/counter/state/pos_sale_flow.h"
#include "velmora_restaurant/counter/ui/modifier_dialog.h"
#include "velmora_restaurant/counter/ui/pos_page.h"
#include "velmora_restaurant/kitchen/state/kitchen_link.h"
#include "velmora_restaurant/menu/state/menu_list_controller.h"
#include "velmora_restaurant/menu/state/order_pad_link.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"
#include "velmora_restaurant/printing/state/print_service.h"

#include <QPointer>

namespace velmora {

namespace {

// What the till's page is made with: gathered once as the counter starts (the kitchen's link, the
// printing and this computer's print switches among them), so that the page finds them together.
struct TillParts
{
    PosController& pos;
    PosSaleFlow& sale;
    PrintService& printing;
    PosPrintPrefs* prefs;
    // None where the kitchen did not start for this user.
    const KitchenLink* kitchen;
};

void start(FeatureSession& session)
{
    auto* api = session.services.find<PosApi>();
    if (!api)
        return;
    // The waiter's table order picks its dishes with the counter's options sheet and shows in the
    // counter's open tabs once sent.
    auto& pad = session.controllers.own(std::make_unique<OrderPadLink>());
    pad.pickDish = &showModifierSheet;
    if (session.dataFolder.isEmpty() || !session.can.usePos())
        return;
    // Operations wait for the restaurant and the user that made them, never for another. The store
    // outlives the counter that writes to it.
    const QString user = api->currentUserId().value_or(QString());
    auto& store = session.controllers.own(std::make_unique<PosQueueFileStore>(
        PosQueueFileStore::pathFor(session.dataFolder, session.restaurantId, user), session.clock));
    const CounterPeriods* periods = session.services.find<CounterPeriods>();
    auto& pos = session.controllers.own(std::make_unique<PosController>(
        *api, session.restaurantId, store, session.clock, periods ? periods->pos : PosController::Timing{}));
    // The counter's tiles show what the menu tab or the board's sold-out sheet just changed.
    if (auto* menu = session.controllers.find<MenuListController>())
        QObject::connect(menu, &MenuListController::itemChanged, &pos, &PosController::reloadMenu);
    pad.refreshTabs = [till = QPointer<PosController>(&pos)] {
        if (till)
            launchTask(till->refreshTabs(), kCounterLogTag, till.data());
    };
    // The sale outlives the till's page, which answers its questions while it is on screen: a send
    // the platform answers after the page went is told on the next one.
    auto* printing = session.controllers.find<PrintService>();
    auto* prefs = session.controllers.find<PosPrintPrefs>();
    auto& sale = session.controllers.own(std::make_unique<PosSaleFlow>(pos, printing, prefs));
    if (printing)
        session.controllers.own(std::make_unique<TillParts>(
            TillParts{pos, sale, *printing, prefs, session.controllers.find<KitchenLink>()}));
    // The till's data serve its own tab: they come once the board is on screen.
    session.afterFirstPage([till = &pos] { launchTask(till->start(), kCounterLogTag, till); });
}

QWidget* page(HomeContext& home, QWidget* parent)
{
    const auto* parts = home.session.controllers.find<TillParts>();
    if (!parts)
        return nullptr;
    // The cashier's till. The kitchen's print-only mode is the counter settings' own.
    const Permissions& can = home.session.can;
    PosPage::Inputs inputs;
    inputs.controller = &parts->pos;
    inputs.sale = &parts->sale;
    inputs.printService = &parts->printing;
    inputs.printPrefs = parts->prefs;
    inputs.canTakePayment = can.usePos();
    inputs.isManager = can.manage();
    inputs.restaurantName = home.restaurantName();
    if (const KitchenLink* kitchen = parts->kitchen) {
        inputs.onOpenSettings = [open = kitchen->openSettings, over = QPointer<QWidget>(home.home)] {
            if (open && over)
                open(over);
        };
        inputs.printOnly = kitchen->printOnly && kitchen->printOnly();
    }
    return new PosPage(inputs, &home.session.locale, parent);
}

void refresh(const ObjectSet& made)
{
    if (auto* pos = made.find<PosController>()) {
        pos->reloadMenu();
        launchTask(pos->refreshTabs(), kCounterLogTag, pos);
        launchTask(pos->refreshShift(), kCounterLogTag, pos);
    }
}

void relayout(HomeContext&, QWidget* shown, const PageLayout& layout)
{
    if (auto* till = qobject_cast<PosPage*>(shown))
        till->setRestaurantName(layout.restaurantName);
}

} // namespace

FeatureEntry counterFeature()
{
    const auto makeApis = [](ApiClient& api, TokenStore& tokens, ObjectSet& services) {
        services.own(std::make_unique<PosApi>(api, tokens));
    };
    const FeatureTab till{.tab = kPosTab,
                          .label = &counter_entry_texts::tab,
                          .rank = 10,
                          .sideRank = 20,
                          // Beside the board on a wide window; on a narrow one for those who do not manage.
                          .fits = [](const TabFit& fit) { return fit.offered && (fit.wide || !fit.can.manage()); },
                          .planFeature = QStringLiteral("POS"),
                          .shows = [](const ObjectSet& made) { return made.find<PosController>() != nullptr; },
                          .page = page,
                          .refresh = refresh,
                          // The open tabs show on the counter alone.
                          .watch =
                              [](const ObjectSet& made, bool shown) {
                                  if (auto* pos = made.find<PosController>())
                                      pos->setWatched(shown);
                              },
                          .relayout = relayout};
    return FeatureEntry{
        .name = "counter",
        .makes = {inServices<PosApi>(), inControllers<OrderPadLink>(), inControllers<PosQueueFileStore>(),
                  inControllers<PosController>(), inControllers<PosSaleFlow>(), inControllers<TillParts>()},
        .reads = {inServices<CounterPeriods>().optional(), inControllers<PrintService>(),
                  inControllers<MenuListController>(), inControllers<PosPrintPrefs>(), inControllers<KitchenLink>()},
        .makeApis = makeApis,
        .start = start,
        .tabs = {till}};
}

} // namespace velmora
