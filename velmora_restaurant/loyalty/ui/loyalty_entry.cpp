#include "velmora_restaurant/loyalty/ui/loyalty_entry.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/icons/icon_name.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_restaurant/loyalty/data/invite_api.h"
#include "velmora_restaurant/loyalty/domain/loyalty_log_tag.h"
#include "velmora_restaurant/loyalty/l10n/invite_texts.h"
#include "velmora_restaurant/loyalty/state/invite_controller.h"
#include "velmora_restaurant/loyalty/ui/invite_page.h"
#include "velmora_restaurant/shop/state/welcome_link.h"

#include <QPointer>

#include <memory>

namespace velmora {

namespace {

void pushInvitePage(QWidget* from, InviteController& invite, LocaleController& locale,
                    std::function<QString()> restaurantName);
void refreshQuietly(InviteController& controller);

void start(FeatureSession& session)
{
    auto* api = session.services.find<InviteApi>();
    if (!api)
        return;
    const InvitePeriods* periods = session.services.find<InvitePeriods>();
    auto& invite = session.controllers.own(std::make_unique<InviteController>(
        *api, session.restaurantId, periods ? periods->refresh : InviteController::refreshInterval));
    invite.start();
    // The restaurant's settings page opens the invitations for its welcome message. Made after the
    // controller, so destroyed before it.
    InviteController* controller = &invite;
    LocaleController* locale = &session.locale;
    session.controllers.own(std::make_unique<WelcomeLink>(
        WelcomeLink{[controller, locale](QWidget* from, std::function<QString()> restaurantName) {
            pushInvitePage(from, *controller, *locale, std::move(restaurantName));
        }}));
}

void refreshQuietly(InviteController& controller)
{
    launchTask(controller.refresh(true), kLoyaltyLogTag, &controller);
}

QWidget* customersTab(HomeContext& home, QWidget* parent)
{
    auto* invite = home.session.controllers.find<InviteController>();
    if (!invite || !home.session.can.manage())
        return nullptr;
    return new InvitePage(*invite, home.session.locale, home.restaurantName, {}, parent);
}

// The invite page over `from` after a quiet refresh, with a way back.
void pushInvitePage(QWidget* from, InviteController& invite, LocaleController& locale,
                    std::function<QString()> restaurantName)
{
    refreshQuietly(invite);
    // The back action closes the page on its navigator; the page is known once made.
    auto shown = std::make_shared<QPointer<QWidget>>();
    auto* page = new InvitePage(invite, locale, std::move(restaurantName), [shown] {
        if (*shown)
            Navigator::pop(*shown);
    });
    *shown = page;
    Navigator::push(from, page);
}

void openInvite(HomeContext& home)
{
    if (auto* invite = home.session.controllers.find<InviteController>())
        pushInvitePage(home.home, *invite, home.session.locale, home.restaurantName);
}

} // namespace

FeatureEntry loyaltyFeature()
{
    const auto makeApis = [](ApiClient& api, TokenStore&, ObjectSet& services) {
        services.own(std::make_unique<InviteApi>(api));
    };
    const FeatureTab customers{.tab = HomeTab::customers,
                               .shows = [](const ObjectSet& made) { return made.find<InviteController>() != nullptr; },
                               .page = customersTab,
                               .refresh =
                                   [](const ObjectSet& made) {
                                       if (auto* invite = made.find<InviteController>())
                                           refreshQuietly(*invite);
                                   }};
    const FeatureTile invite{.rank = 15,
                             .key = "more-invite",
                             .icon = int(IconName::qrCode),
                             .title = &invite_texts::moreEntry,
                             .shows =
                                 [](const FeatureSession& session) {
                                     return session.can.manage() &&
                                            session.controllers.find<InviteController>() != nullptr;
                                 },
                             .open = openInvite};
    return FeatureEntry{
        .name = "loyalty", .makeApis = makeApis, .start = start, .tabs = {customers}, .tiles = {invite}};
}

} // namespace velmora
