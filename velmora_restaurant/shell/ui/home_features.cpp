#include "velmora_restaurant/shell/ui/home_features.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/app/feature_list_check.h"
#include "velmora_foundation/core/restaurant/restaurants_api.h"
#include "velmora_foundation/ui/board_hold.h"
#include "velmora_plans/data/onboarding_api.h"
#include "velmora_plans/state/plan_controller.h"
#include "velmora_plans/ui/plans_entry.h"
#include "velmora_restaurant/counter/ui/counter_entry.h"
#include "velmora_restaurant/finance/ui/finance_entry.h"
#include "velmora_restaurant/kitchen/ui/kitchen_entry.h"
#include "velmora_restaurant/loyalty/ui/loyalty_entry.h"
#include "velmora_restaurant/menu/ui/menu_entry.h"
#include "velmora_restaurant/orders/data/alert_platform.h"
#include "velmora_restaurant/orders/ui/orders_entry.h"
#include "velmora_restaurant/printing/ui/printing_entry.h"
#include "velmora_restaurant/shell/l10n/shell_texts.h"
#include "velmora_restaurant/shell/state/restaurant_session.h"
#include "velmora_restaurant/shop/ui/shop_entry.h"
#include "velmora_restaurant/stock/ui/stock_entry.h"
#include "velmora_restaurant/tables/ui/tables_entry.h"
#include "velmora_restaurant/team/ui/team_entry.h"

namespace velmora {

namespace {

// In the order they make their controllers. Every feature that prints finds the print service as
// it starts.
QList<FeatureEntry> listed()
{
    // One feature a line, in their order.
    // clang-format off
    return {
        printingFeature(),
        menuFeature(),
        plansFeature(),
        ordersFeature(),
        stockFeature(),
        financeFeature(),
        kitchenFeature(),
        counterFeature(),
        tablesFeature(),
        loyaltyFeature(),
        teamFeature(),
        shopFeature(),
    };
    // clang-format on
}

} // namespace

const QList<FeatureEntry>& homeFeatures()
{
    // A feature whose maker is missing or listed after it would lose a tab or a behaviour without
    // a word: the list is refused where it is first used, which is at the run's start.
    static const QList<FeatureEntry> features = soundFeatureList(homeShell(), listed());
    return features;
}

FeatureEntry homeShell()
{
    FeatureEntry shell = RestaurantSession::objects();
    shell.name = "shell";
    shell.makes.append({inServices<ApiClient>(), inServices<RestaurantsApi>(), inServices<AlertPlatform>(),
                        // Added by the home once the features started.
                        inControllers<BoardHold>().afterStart()});
    // The sign-in's onboarding, and the plan's locks over the home's pages.
    shell.reads.append({inServices<OnboardingApi>(), inControllers<PlanController>().afterStart()});
    return shell;
}

const QList<FeatureTab>& homeTabs()
{
    static const QList<FeatureTab> tabs = [] {
        QList<FeatureTab> all;
        for (const FeatureEntry& feature : homeFeatures())
            all.append(feature.tabs);
        // Its page is the home's own.
        all.append(FeatureTab{.tab = kMoreTab, .label = &shell_texts::moreTab, .rank = 100, .sideRank = 100});
        return all;
    }();
    return tabs;
}

QList<FeatureTile> homeTiles()
{
    QList<FeatureTile> tiles;
    for (const FeatureEntry& feature : homeFeatures())
        tiles.append(feature.tiles);
    return tiles;
}

void makeRunApis(ApiClient& api, TokenStore& tokens, ObjectSet& apis)
{
    apis.add(api);
    apis.own(std::make_unique<RestaurantsApi>(api));
    for (const FeatureEntry& feature : homeFeatures()) {
        if (feature.makeApis)
            feature.makeApis(api, tokens, apis);
    }
}

} // namespace velmora
