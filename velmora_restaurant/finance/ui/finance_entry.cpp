/*
 * Registers the finance reports with the app as one feature entry: an API service, two
 * controllers, a home tab and a tile. The callbacks depend on one another in order: makeApis puts
 * ReportsApi among the services, start() builds both controllers on it, and page() finds those
 * controllers to make the tab's page. The tile takes a separate path, in which openAggregate()
 * makes a controller of its own for the restaurants the user manages. Each callback looks up what
 * it needs and gives up quietly when it is absent.
 */
#include "velmora_restaurant/finance/ui/finance_entry.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/ui/icons/icon_name.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_restaurant/finance/data/reports_api.h"
#include "velmora_restaurant/finance/domain/aggregate_sales.h"
#include "velmora_restaurant/finance/domain/finance_log_tag.h"
#include "velmora_restaurant/finance/l10n/finance_entry_texts.h"
#include "velmora_restaurant/finance/l10n/sales_texts.h"
#include "velmora_restaurant/finance/state/aggregate_controller.h"
#include "velmora_restaurant/finance/state/finance_controller.h"
#include "velmora_restaurant/finance/state/reports_controller.h"
#include "velmora_restaurant/finance/ui/aggregate_host.h"
#include "velmora_restaurant/finance/ui/reports_page.h"
#include "velmora_restaurant/orders/state/orders_controller.h"

namespace velmora {

namespace {

// Without the API neither controller is made, and page() then returns null. Both controllers keep
// to the restaurant id the session has at this moment.
void start(FeatureSession& session)
{
    auto* api = session.services.find<ReportsApi>();
    if (!api)
        return;
    session.controllers.own(std::make_unique<ReportsController>(*api, session.restaurantId, session.clock));
    // The Reports tab's figures: one period for all its tabs, loaded once a tab is shown.
    session.controllers.own(std::make_unique<FinanceController>(*api, session.restaurantId, session.clock));
}

QWidget* page(HomeContext& home, QWidget* parent)
{
    auto* reports = home.session.controllers.find<ReportsController>();
    auto* finance = home.session.controllers.find<FinanceController>();
    if (!reports || !finance)
        return nullptr;
    // The name callback may be unset, and calling an empty std::function would throw, so an empty
    // name stands in for it.
    return new ReportsPage(*reports, *finance, home.restaurantName ? home.restaurantName() : QString(),
                           &home.session.locale, home.session.clock, parent);
}

// For an owner or manager here who works in several restaurants.
bool showsAggregate(const FeatureSession& session)
{
    const auto* orders = session.controllers.find<OrdersController>();
    // One restaurant is not enough: the tile needs at least two, the right to manage here, and the
    // API that openAggregate() will use.
    return orders && orders->restaurants().size() >= 2 && session.can.manage() && session.services.find<ReportsApi>();
}

void openAggregate(HomeContext& home)
{
    // Looked up again instead of relying on showsAggregate(), as both pointers are dereferenced
    // below.
    const auto* orders = home.session.controllers.find<OrdersController>();
    auto* api = home.session.services.find<ReportsApi>();
    if (!orders || !api)
        return;
    // The controller lives as long as the page: each opening starts on today.
    auto controller =
        std::make_unique<AggregateController>(*api, managedRestaurants(orders->restaurants()), home.session.clock);
    // Ownership of the controller moves to the host, so nothing is added to the session's
    // controllers.
    Navigator::push(home.home, new AggregateHost(std::move(controller), home.session.locale));
}

} // namespace

FeatureEntry financeFeature()
{
    const auto makeApis = [](ApiClient& api, TokenStore&, ObjectSet& services) {
        services.own(std::make_unique<ReportsApi>(api));
    };
    const FeatureTab reports{.tab = kReportsTab,
                             .label = &finance_entry_texts::tab,
                             .rank = 90,
                             .sideRank = 90,
                             .fits = [](const TabFit& fit) { return fit.can.manage(); },
                             .planFeature = QStringLiteral("REPORTS"),
                             .page = page,
                             .refresh =
                                 [](const ObjectSet& made) {
                                     // Only the sales report is reloaded here; the finance figures
                                     // load through their own tabs. The controller is also handed
                                     // to launchTask as the task's context object.
                                     if (auto* controller = made.find<ReportsController>())
                                         launchTask(controller->load(), kFinanceLogTag, controller);
                                 },
                             .relayout =
                                 [](HomeContext&, QWidget* shown, const PageLayout& layout) {
                                     // The cast gives null for any other widget, so only a reports
                                     // page takes the name, and it does so without being made
                                     // again.
                                     if (auto* screen = qobject_cast<ReportsPage*>(shown))
                                         screen->setRestaurantName(layout.restaurantName);
                                 }};
    // Right after switching restaurant.
    const FeatureTile aggregate{.rank = 81,
                                .key = "more-aggregate",
                                .icon = int(IconName::report),
                                .title = &sales_texts::allRestaurants,
                                .shows = showsAggregate,
                                .open = openAggregate};
    // The declared makes match what makeApis and start() create. The orders controller is read
    // only by the tile's callbacks, not by start(), hence the afterStart mark.
    return FeatureEntry{
        .name = "finance",
        .makes = {inServices<ReportsApi>(), inControllers<ReportsController>(), inControllers<FinanceController>()},
        .reads = {inControllers<OrdersController>().afterStart()},
        .makeApis = makeApis,
        .start = start,
        .tabs = {reports},
        .tiles = {aggregate}};
}

} // namespace velmora
