#include "velmora_restaurant/shell/ui/home_features.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/restaurant/restaurants_api.h"
#include "velmora_plans/ui/plans_entry.h"
#include "velmora_restaurant/counter/ui/counter_entry.h"
#include "velmora_restaurant/finance/ui/finance_entry.h"
#include "velmora_restaurant/kitchen/ui/kitchen_entry.h"
#include "velmora_restaurant/loyalty/ui/loyalty_entry.h"
#include "velmora_restaurant/menu/ui/menu_entry.h"
#include "velmora_restaurant/orders/ui/orders_entry.h"
#include "velmora_restaurant/printing/ui/printing_entry.h"
#include "velmora_restaurant/shop/ui/shop_entry.h"
#include "velmora_restaurant/stock/ui/stock_entry.h"
#include "velmora_restaurant/tables/ui/tables_entry.h"
#include "velmora_restaurant/team/ui/team_entry.h"

namespace velmora {

const QList<FeatureEntry>& homeFeatures()
{
    static const QList<FeatureEntry> features{
        menuFeature(),    plansFeature(),  ordersFeature(),  stockFeature(), financeFeature(), counterFeature(),
        kitchenFeature(), tablesFeature(), loyaltyFeature(), teamFeature(),  shopFeature(),    printingFeature(),
    };
    return features;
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
