#include "velmora_restaurant/orders/ui/orders_entry.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/icons/icon_name.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/titled_page.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/state/accept_printing.h"
#include "velmora_restaurant/orders/state/alert_controller.h"
#include "velmora_restaurant/orders/state/history_controller.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/alert_settings_page.h"
#include "velmora_restaurant/orders/ui/history_page.h"
#include "velmora_restaurant/orders/ui/order_detail_screen.h"

#include <QPointer>

namespace velmora {

namespace {

constexpr UiText kAlertsTile{u"إعدادات التنبيه", u"Paramètres des alertes", u"Alert settings"};
constexpr UiText kHistoryTile{u"السجل", u"Historique", u"History"};

void start(FeatureSession& session)
{
    auto* api = session.services.find<OrdersApi>();
    if (api)
        session.controllers.own(std::make_unique<HistoryController>(*api, session.restaurantId));
    if (auto* orders = session.controllers.find<OrdersController>())
        session.controllers.own(std::make_unique<AcceptPrinting>(*orders, session.controllers));
}

void openHistory(HomeContext& home)
{
    auto* history = home.session.controllers.find<HistoryController>();
    auto* orders = home.session.controllers.find<OrdersController>();
    if (!history || !orders)
        return;
    LocaleController& locale = home.session.locale;
    QPointer<OrdersController> board(orders);
    QPointer<LocaleController> language(&locale);
    const HistoryPage::OpenOrder openOrder = [board, language](QWidget* from, const Order& order) {
        if (board && language)
            Navigator::push(from, new OrderDetailScreen(*board, *language, order.id, order));
    };
    auto* page = new TitledPage(new HistoryPage(*history, openOrder, &locale));
    page->setTitle(HistoryPage::title(locale.locale()));
    page->setLayoutDirection(locale.l10n().layoutDirection());
    Navigator::push(home.home, page);
}

} // namespace

FeatureEntry ordersFeature()
{
    const auto makeApis = [](ApiClient& api, TokenStore&, ObjectSet& services) {
        services.own(std::make_unique<OrdersApi>(api));
    };
    const FeatureTile alerts{
        .rank = 30,
        .key = "more-alerts",
        .icon = int(IconName::bell),
        .title = &kAlertsTile,
        .shows = [](const FeatureSession& session) { return session.controllers.find<AlertController>() != nullptr; },
        .open = [](HomeContext& home) {
            if (auto* controller = home.session.controllers.find<AlertController>())
                Navigator::push(home.home, new AlertSettingsPage(*controller, &home.session.locale));
        }};
    const FeatureTile history{.rank = 40,
                              .key = "more-history",
                              .icon = int(IconName::history),
                              .title = &kHistoryTile,
                              .shows =
                                  [](const FeatureSession& session) {
                                      return session.can.editMenu() && session.controllers.find<HistoryController>();
                                  },
                              .open = openHistory};
    return FeatureEntry{.name = "orders", .makeApis = makeApis, .start = start, .tiles = {alerts, history}};
}

} // namespace velmora
