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

#include <QPointer>

#include <memory>

namespace velmora {

namespace {

void start(FeatureSession& session)
{
    auto* api = session.services.find<InviteApi>();
    if (!api)
        return;
    const InvitePeriods* periods = session.services.find<InvitePeriods>();
    auto& invite = session.controllers.own(std::make_unique<InviteController>(
        *api, session.restaurantId, periods ? periods->refresh : InviteController::refreshInterval));
    invite.start();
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

void openInvite(HomeContext& home)
{
    auto* invite = home.session.controllers.find<InviteController>();
    if (!invite)
        return;
    refreshQuietly(*invite);
    // The back action closes the page on the home's navigator; the page is known once made.
    auto shown = std::make_shared<QPointer<QWidget>>();
    auto* page = new InvitePage(*invite, home.session.locale, home.restaurantName, [shown] {
        if (*shown)
            Navigator::pop(*shown);
    });
    *shown = page;
    Navigator::push(home.home, page);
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
