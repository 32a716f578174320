#include "velmora_restaurant/loyalty/ui/loyalty_entry.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/icons/icon_name.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_restaurant/loyalty/data/invite_api.h"
#include "velmora_restaurant/loyalty/data/points_api.h"
#include "velmora_restaurant/loyalty/domain/loyalty_log_tag.h"
#include "velmora_restaurant/loyalty/l10n/invite_texts.h"
#include "velmora_restaurant/loyalty/l10n/loyalty_entry_texts.h"
#include "velmora_restaurant/loyalty/l10n/loyalty_texts.h"
#include "velmora_restaurant/loyalty/state/invite_controller.h"
#include "velmora_restaurant/loyalty/state/points_controller.h"
#include "velmora_restaurant/loyalty/ui/invite_page.h"
#include "velmora_restaurant/loyalty/ui/loyalty_page.h"
#include "velmora_restaurant/shop/state/welcome_link.h"
#include "velmora_rewards/state/rewards_controller.h"

#include <QPointer>

#include <memory>

namespace velmora {

namespace {

void pushInvitePage(QWidget* from, InviteController& invite, LocaleController& locale,
                    std::function<QString()> restaurantName);
void refreshQuietly(const ObjectSet& controllers);

void start(FeatureSession& session)
{
    auto* api = session.services.find<InviteApi>();
    if (!api)
        return;
    const InvitePeriods* periods = session.services.find<InvitePeriods>();
    auto& invite = session.controllers.own(std::make_unique<InviteController>(
        *api, session.restaurantId, periods ? periods->refresh : InviteController::refreshInterval));
    // Nothing of it shows on the board: its first answers come once the board is on screen.
    session.afterFirstPage([&invite] { invite.start(); });
    // The commission points, for owners and managers only; withdrawals for the owner.
    if (auto* points = session.services.find<PointsApi>(); points && session.can.manage()) {
        auto& controller = session.controllers.own(
            std::make_unique<PointsController>(*points, session.restaurantId, session.can.isOwner(), session.clock));
        session.afterFirstPage(
            [refreshed = &controller] { launchTask(refreshed->refresh(), kLoyaltyLogTag, refreshed); });
        // The rewards acceptance account, through the points' calls; loaded when its page shows.
        // Made after the points, so destroyed before them.
        PointsController* calls = &controller;
        session.controllers.own(std::make_unique<RewardsController>(
            [calls] { return calls->loadRewards(); },
            [calls](bool enabled, int maxPercent) { return calls->saveRewards(enabled, maxPercent); }));
    }
    // The restaurant's settings page opens the invitations for its welcome message. Made after the
    // controllers, so destroyed before them.
    InviteController* controller = &invite;
    LocaleController* locale = &session.locale;
    session.controllers.own(std::make_unique<WelcomeLink>(
        WelcomeLink{[controller, locale](QWidget* from, std::function<QString()> restaurantName) {
            pushInvitePage(from, *controller, *locale, std::move(restaurantName));
        }}));
}

// What the Customers tab and the More entry show, refreshed without a spinner over what is held.
void refreshQuietly(const ObjectSet& controllers)
{
    if (auto* invite = controllers.find<InviteController>())
        launchTask(invite->refresh(true), kLoyaltyLogTag, invite);
    if (auto* points = controllers.find<PointsController>())
        launchTask(points->refresh(true), kLoyaltyLogTag, points);
}

QWidget* customersTab(HomeContext& home, QWidget* parent)
{
    auto* invite = home.session.controllers.find<InviteController>();
    if (!invite || !home.session.can.manage())
        return nullptr;
    return new LoyaltyPage(*invite, home.session.controllers.find<PointsController>(),
                           home.session.controllers.find<RewardsController>(), home.session.locale, home.restaurantName,
                           {}, parent);
}

// `page` pushed over `from`, given a back action that closes it on its navigator (the page is
// known once made).
template <class MakePage> void pushWithBack(QWidget* from, MakePage makePage)
{
    auto shown = std::make_shared<QPointer<QWidget>>();
    QWidget* page = makePage([shown] {
        if (*shown)
            Navigator::pop(*shown);
    });
    *shown = page;
    Navigator::push(from, page);
}

// The invite page over `from` after a quiet refresh, with a way back.
void pushInvitePage(QWidget* from, InviteController& invite, LocaleController& locale,
                    std::function<QString()> restaurantName)
{
    launchTask(invite.refresh(true), kLoyaltyLogTag, &invite);
    pushWithBack(from, [&](std::function<void()> back) {
        return new InvitePage(invite, locale, std::move(restaurantName), std::move(back));
    });
}

void openLoyalty(HomeContext& home)
{
    const ObjectSet& controllers = home.session.controllers;
    auto* invite = controllers.find<InviteController>();
    if (!invite)
        return;
    refreshQuietly(controllers);
    auto* points = controllers.find<PointsController>();
    auto* rewards = controllers.find<RewardsController>();
    pushWithBack(home.home, [&](std::function<void()> back) {
        return new LoyaltyPage(*invite, points, rewards, home.session.locale, home.restaurantName, std::move(back));
    });
}

} // namespace

FeatureEntry loyaltyFeature()
{
    const auto makeApis = [](ApiClient& api, TokenStore&, ObjectSet& services) {
        services.own(std::make_unique<InviteApi>(api));
        services.own(std::make_unique<PointsApi>(api));
    };
    const FeatureTab customers{.tab = kCustomersTab,
                               .label = &loyalty_entry_texts::tab,
                               .rank = 60,
                               .sideRank = 80,
                               // For owners and managers, on a wide window.
                               .fits = [](const TabFit& fit) { return fit.wide && fit.can.manage(); },
                               .shows = [](const ObjectSet& made) { return made.find<InviteController>() != nullptr; },
                               .page = customersTab,
                               // Current as the tab opens; the controller's own timer keeps them
                               // so for the home's life.
                               .refresh = refreshQuietly};
    // One More entry for owners and managers, named after what the page holds: the invitations
    // alone, or the customers' loyalty with the points beside them.
    const auto entryFor = [](bool withPoints, const UiText* title) {
        return FeatureTile{.rank = 15,
                           .key = "more-invite",
                           .icon = int(IconName::qrCode),
                           .title = title,
                           .shows =
                               [withPoints](const FeatureSession& session) {
                                   return session.can.manage() &&
                                          session.controllers.find<InviteController>() != nullptr &&
                                          (session.controllers.find<PointsController>() != nullptr) == withPoints;
                               },
                           .open = openLoyalty};
    };
    return FeatureEntry{
        .name = "loyalty",
        .makes = {inServices<InviteApi>(), inServices<PointsApi>(), inControllers<InviteController>(),
                  inControllers<PointsController>(), inControllers<RewardsController>(), inControllers<WelcomeLink>()},
        .reads = {inServices<InvitePeriods>().optional()},
        .makeApis = makeApis,
        .start = start,
        .tabs = {customers},
        .tiles = {entryFor(false, &invite_texts::moreEntry), entryFor(true, &loyalty_texts::moreEntry)}};
}

} // namespace velmora
