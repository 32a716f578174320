#include "velmora_restaurant/finance/ui/finance_entry.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/ui/icons/icon_name.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_restaurant/finance/data/reports_api.h"
#include "velmora_restaurant/finance/domain/aggregate_sales.h"
#include "velmora_restaurant/finance/domain/finance_log_tag.h"
#include "velmora_restaurant/finance/l10n/finance_entry_texts.h"
#include "velmora_restaurant/finance/l10n/sales_texts.h"
#include "velmora_restaurant/finance/state/reports_controller.h"
#include "velmora_restaurant/finance/ui/aggregate_host.h"
#include "velmora_restaurant/finance/ui/reports_page.h"
#include "velmora_restaurant/orders/state/orders_controller.h"

namespace velmora {

namespace {

void start(FeatureSession& session)
{
    if (auto* api = session.services.find<ReportsApi>())
        session.controllers.own(std::make_unique<ReportsController>(*api, session.restaurantId, session.clock));
}

QWidget* page(HomeContext& home, QWidget* parent)
{
    auto* reports = home.session.controllers.find<ReportsController>();
    if (!reports)
        return nullptr;
    return new ReportsPage(*reports, home.restaurantName ? home.restaurantName() : QString(), &home.session.locale,
                           home.session.clock, parent);
}

// For an owner or manager here who works in several restaurants.
bool showsAggregate(const FeatureSession& session)
{
    const auto* orders = session.controllers.find<OrdersController>();
    return orders && orders->restaurants().size() >= 2 && session.can.manage() && session.services.find<ReportsApi>();
}

void openAggregate(HomeContext& home)
{
    const auto* orders = home.session.controllers.find<OrdersController>();
    auto* api = home.session.services.find<ReportsApi>();
    if (!orders || !api)
        return;
    Navigator::push(home.home, new AggregateHost(*api, managedRestaurants(orders->restaurants()), home.session.locale,
                                                 home.session.clock));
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
                                     if (auto* controller = made.find<ReportsController>())
                                         launchTask(controller->load(), kFinanceLogTag, controller);
                                 },
                             .relayout =
                                 [](HomeContext&, QWidget* shown, const PageLayout& layout) {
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
    return FeatureEntry{.name = "finance",
                        .makes = {inServices<ReportsApi>(), inControllers<ReportsController>()},
                        .reads = {inControllers<OrdersController>().afterStart()},
                        .makeApis = makeApis,
                        .start = start,
                        .tabs = {reports},
                        .tiles = {aggregate}};
}

} // namespace velmora
