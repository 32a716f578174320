/*
 * Describes the shop to the home as one feature entry: what it makes, when it starts, its tiles
 * and its banner. The API is made first, begin builds the shop controller on it, and start gives
 * that controller the restaurant id. The tiles and the banner look these objects up in the session
 * when they are used, and do nothing if one is absent.
 */
#include "velmora_restaurant/shop/ui/shop_entry.h"

#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/icons/icon_name.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_restaurant/shop/data/shop_api.h"
#include "velmora_restaurant/shop/l10n/shop_entry_texts.h"
#include "velmora_restaurant/shop/state/offer_request_link.h"
#include "velmora_restaurant/shop/state/shop_controller.h"
#include "velmora_restaurant/shop/state/welcome_link.h"
#include "velmora_restaurant/shop/ui/agent_help_page.h"
#include "velmora_restaurant/shop/ui/auto_accept_page.h"
#include "velmora_restaurant/shop/ui/delivery_settings_page.h"
#include "velmora_restaurant/shop/ui/hours_page.h"
#include "velmora_restaurant/shop/ui/location_notice_bar.h"
#include "velmora_restaurant/shop/ui/profile_page.h"
#include "velmora_restaurant/shop/ui/restaurant_settings_page.h"

#include <QPointer>

namespace velmora {

namespace {

ShopApi* shopApi(const FeatureSession& session)
{
    return session.services.find<ShopApi>();
}

ShopController* shop(const FeatureSession& session)
{
    return session.controllers.find<ShopController>();
}

// The shop's state is there from the session's first moment (the home's header shows it), and
// loads once the restaurant is known.
void begin(FeatureBeginning& session)
{
    // The controller is built on the API, so without one none is made; start, managesShop and the
    // tiles then find null and stop.
    if (auto* api = session.services.find<ShopApi>())
        session.controllers.own(std::make_unique<ShopController>(*api));
}

void start(FeatureSession& session)
{
    // The restaurant id reaches the controller here, not in begin.
    if (ShopController* controller = shop(session))
        controller->start(session.restaurantId);
}

// The shop's entries: for those who manage, with the shop and its API.
bool managesShop(const FeatureSession& session)
{
    return session.can.manage() && shop(session) && shopApi(session);
}

void openSettings(HomeContext& home)
{
    FeatureSession& session = home.session;
    // Checked again although the tile has the same condition: the lines below dereference both the
    // controller and the API.
    if (!managesShop(session))
        return;
    // The values follow the order of the fields in Inputs; the two empty ones are requestOffer and
    // welcome, filled in below only when their links are there.
    RestaurantSettingsPage::Inputs inputs{
        RestaurantSettingsControllers::make(*shop(session), *shopApi(session), session.restaurantId),
        session.locale,
        home.restaurantName(),
        {},
        {}};
    if (const OfferRequestLink* offer = session.controllers.find<OfferRequestLink>()) {
        // The link's action is called now, with the home, and returns the function that the page
        // runs later. Without it requestOffer stays empty, though the title and note are still
        // passed on.
        if (offer->action)
            inputs.requestOffer = offer->action(home.home);
        inputs.requestOfferTitle = offer->title;
        inputs.requestOfferNote = offer->note;
    }
    // The welcome message comes with the invitations.
    if (const WelcomeLink* welcome = session.controllers.find<WelcomeLink>(); welcome && welcome->open)
        inputs.welcome = [open = welcome->open, from = QPointer<QWidget>(home.home), name = home.restaurantName] {
            // The handler runs later, so it keeps copies and a guarded pointer instead of the
            // `home` reference, and does nothing once the home widget is gone. The name is passed
            // on as a function, not as the text it gives now.
            if (from)
                open(from, name);
        };
    Navigator::push(home.home, new RestaurantSettingsPage(std::move(inputs)));
}

// One of the shop's entries: all of them are for those who manage the shop.
FeatureTile tile(int rank, const char* key, IconName icon, const UiText& title, std::function<void(HomeContext&)> open)
{
    // Only the address of `title` is kept, so it must outlive the tile: pass a lasting text such
    // as those in shop_entry_texts, not a temporary.
    return FeatureTile{
        .rank = rank, .key = key, .icon = int(icon), .title = &title, .shows = managesShop, .open = std::move(open)};
}

QWidget* locationBar(HomeContext& home, QWidget* parent)
{
    // The strip asking for the restaurant's place on the map, for those who may set it.
    ShopApi* api = shopApi(home.session);
    // A null result means no bar. Unlike the tiles, this needs only the API and the right to
    // manage, not the shop controller.
    if (!api || !home.session.can.manage())
        return nullptr;
    return new LocationNoticeBar(
        std::make_unique<RestaurantLocationController>(api->location(), home.session.restaurantId), home.session.locale,
        parent);
}

} // namespace

// Can be called from outside the tiles, so it checks for the API itself; the right to manage is
// tested by the tile, not here.
void openAgentHelp(HomeContext& home)
{
    if (ShopApi* api = shopApi(home.session))
        Navigator::push(home.home,
                        new AgentHelpPage(std::make_unique<HelpController>(api->help(), home.session.restaurantId),
                                          home.session.locale));
}

// The handlers without a capture keep nothing between taps: each finds its controller or API again
// and makes a new page.
FeatureEntry shopFeature()
{
    const auto makeApis = [](ApiClient& api, TokenStore&, ObjectSet& services) {
        services.own(std::make_unique<ShopApi>(api));
    };
    const FeatureBanner location{.rank = 40, .make = locationBar};
    const QList<FeatureTile> tiles{
        tile(20, "more-settings", IconName::store, shop_entry_texts::settings, openSettings),
        tile(60, "more-agent-help", IconName::person, shop_entry_texts::agentHelp, openAgentHelp),
        tile(90, "more-profile", IconName::badge, shop_entry_texts::profile,
             [](HomeContext& home) {
                 if (ShopApi* api = shopApi(home.session))
                     Navigator::push(home.home, new ProfilePage(std::make_unique<ProfileRequestController>(
                                                                    *api, home.session.restaurantId),
                                                                home.session.locale));
             }),
        tile(100, "more-auto-accept", IconName::bolt, shop_entry_texts::autoAccept,
             [](HomeContext& home) {
                 // The page is made first and handed to `gated` with the feature's name; what that
                 // returns is pushed. This page and the hours page work on the session's own shop
                 // controller, while the help, profile and delivery pages get new controllers made
                 // from the API.
                 if (ShopController* controller = shop(home.session))
                     Navigator::push(home.home, home.gated(QStringLiteral("SCHEDULING"),
                                                           new AutoAcceptPage(*controller, home.session.locale)));
             }),
        tile(110, "more-hours", IconName::clock, shop_entry_texts::hours,
             [](HomeContext& home) {
                 if (ShopController* controller = shop(home.session))
                     Navigator::push(home.home, new HoursPage(*controller, home.session.locale));
             }),
        tile(120, "more-delivery", IconName::scooter, shop_entry_texts::delivery,
             [](HomeContext& home) {
                 if (ShopApi* api = shopApi(home.session))
                     Navigator::push(home.home, new DeliverySettingsPage(
                                                    DeliverySettingsControllers::make(*api, home.session.restaurantId),
                                                    home.session.locale));
             }),
    };
    // These lists must match the code above: begin makes the ShopController, hence madeAtBegin,
    // and the two links are marked as read after the start because openSettings looks them up only
    // when the settings open.
    return FeatureEntry{
        .name = "shop",
        .makes = {inServices<ShopApi>(), inControllers<ShopController>().madeAtBegin()},
        .reads = {inControllers<OfferRequestLink>().afterStart(), inControllers<WelcomeLink>().afterStart()},
        .makeApis = makeApis,
        .begin = begin,
        .start = start,
        .banners = {location},
        .tiles = tiles};
}

} // namespace velmora
