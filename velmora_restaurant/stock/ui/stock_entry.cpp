/*
 * Describes the stock feature to the home as a FeatureEntry: the objects it makes and reads, how
 * it starts and the tab it adds. makeApis puts the API among the services; start() finds it there
 * and, for those allowed to view the stock, adds a running controller to the session. The page
 * functions and refresh() look the controllers up when they are called and adapt when one is
 * absent.
 */
#include "velmora_restaurant/stock/ui/stock_entry.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_restaurant/menu/state/inventory_controller.h"
#include "velmora_restaurant/menu/ui/inventory_page.h"
#include "velmora_restaurant/stock/data/stock_api.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/l10n/stock_entry_texts.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/barcode_scan_page.h"
#include "velmora_restaurant/stock/ui/stock_hub.h"

#include <QPointer>

namespace velmora {

namespace {

void start(FeatureSession& session)
{
    // Without the API or the right to view the stock no controller is made, and stockPage() then
    // falls back to the page per item.
    auto* api = session.services.find<StockApi>();
    if (!api || !session.can.viewStock())
        return;
    const StockPeriods* periods = session.services.find<StockPeriods>();
    auto& stock = session.controllers.own(std::make_unique<StockController>(
        *api, session.restaurantId, periods ? periods->refresh : StockController::defaultInterval));
    // The home follows the stock: its low and out materials are listed on the order board.
    QObject::connect(&stock, &StockController::changed, &stock, [changed = session.changed] {
        // Calling an empty std::function would throw, so a session without a callback is passed
        // over.
        if (changed)
            changed();
    });
    // Started last, with the connection in place, so a change raised while it starts already
    // reaches the home.
    stock.start();
}

QWidget* itemStockPage(HomeContext& home, QWidget* parent)
{
    auto* inventory = home.session.controllers.find<InventoryController>();
    if (!inventory)
        return nullptr;
    return new InventoryPage(*inventory, home.session.locale, parent);
}

QWidget* stockPage(HomeContext& home, QWidget* parent)
{
    auto* stock = home.session.controllers.find<StockController>();
    if (!stock)
        return itemStockPage(home, parent);
    // The scanner may be opened long after this call, so the locale is held weakly and read at
    // that moment; "ar" stands in once it is gone.
    QPointer<LocaleController> locale(&home.session.locale);
    ScanBarcode scan = [locale](QWidget* from) {
        return defaultScanBarcode(from, locale ? locale->locale() : QStringLiteral("ar"));
    };
    // Made without a parent because the hub adopts it. Null without an inventory controller, and
    // the hub then gets no direct section.
    QWidget* direct = itemStockPage(home, nullptr);
    if (direct)
        direct->setObjectName(QStringLiteral("stock-direct"));
    return new StockHub(*stock, home.session.locale, direct, std::move(scan), parent, &home.session.clock);
}

void refresh(const ObjectSet& made)
{
    // Each reload is launched as a task of its own, so the stock does not wait for the inventory.
    if (auto* inventory = made.find<InventoryController>())
        launchTask(inventory->refresh(), kStockLogTag, inventory);
    if (auto* stock = made.find<StockController>())
        launchTask(stock->refresh(), kStockLogTag, stock);
}

} // namespace

FeatureEntry stockFeature()
{
    const auto makeApis = [](ApiClient& api, TokenStore&, ObjectSet& services) {
        services.own(std::make_unique<StockApi>(api));
    };
    // The hub is made as the tab is first opened: the materials view then asks for the old stock.
    const FeatureTab tab{.tab = kStockTab,
                         .label = &stock_entry_texts::tab,
                         .rank = 50,
                         .sideRank = 50,
                         .fits = [](const TabFit& fit) { return fit.can.viewStock(); },
                         .planFeature = QStringLiteral("INVENTORY"),
                         .page = stockPage,
                         .refresh = refresh};
    return FeatureEntry{
        .name = "stock",
        .makes = {inServices<StockApi>(), inControllers<StockController>()},
        .reads = {inServices<StockPeriods>().optional(), inControllers<InventoryController>().afterStart()},
        .makeApis = makeApis,
        .start = start,
        .tabs = {tab}};
}

} // namespace velmora
