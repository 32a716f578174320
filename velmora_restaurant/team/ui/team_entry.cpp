/*
 * Describes the team feature to the home as one FeatureEntry of functions and labels. makeApis
 * puts the two APIs into the services, start looks them up there by type and places the
 * controllers in the session, and the tab and tiles find those controllers by type again. A
 * controller that start did not make therefore hides its tile, and the functions that open pages
 * do nothing without it. The entry itself keeps no controller pointer.
 */
#include "velmora_restaurant/team/ui/team_entry.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/icons/icon_name.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/titled_page.h"
#include "velmora_foundation/ui/titled_page_language.h"
#include "velmora_restaurant/team/data/reviews_api.h"
#include "velmora_restaurant/team/data/staff_api.h"
#include "velmora_restaurant/team/domain/team_log_tag.h"
#include "velmora_restaurant/team/l10n/reviews_texts.h"
#include "velmora_restaurant/team/l10n/staff_screen_texts.h"
#include "velmora_restaurant/team/l10n/team_entry_texts.h"
#include "velmora_restaurant/team/state/reviews_controller.h"
#include "velmora_restaurant/team/state/staff_controller.h"
#include "velmora_restaurant/team/ui/reviews_page.h"
#include "velmora_restaurant/team/ui/staff_page.h"
#include "velmora_restaurant/team/ui/staff_switch_page.h"

namespace velmora {

namespace {

const QString kStaffFeature = QStringLiteral("STAFF");

// Either API may be absent. Without ReviewsApi, or without the right to manage, there is no
// reviews controller; without StaffApi the function ends before the switch is connected. The staff
// controller is made without asking for the right to manage, because the employee switch needs it
// too.
void start(FeatureSession& session)
{
    // Made in this order, disposed of in the reverse one: the staff before the reviews.
    if (auto* api = session.services.find<ReviewsApi>(); api && session.can.manage())
        session.controllers.own(std::make_unique<ReviewsController>(*api, session.restaurantId));
    auto* api = session.services.find<StaffApi>();
    if (!api)
        return;
    auto& staff = session.controllers.own(std::make_unique<StaffController>(*api, session.restaurantId));
    // The member's session is stored: the home must become the member's, whether or not the
    // switch page is still open.
    std::function<void()> replaced = session.sessionReplaced;
    // The lambda holds its own copy of the callback, so it does not refer to `session` after this
    // function returns. The staff controller is both sender and context, so the connection ends
    // with it. An empty callback is skipped, as calling it would throw.
    QObject::connect(&staff, &StaffController::switched, &staff, [replaced] {
        if (replaced)
            replaced();
    });
}

// Whether this restaurant's session made a `Controller`.
template <class Controller> bool made(const FeatureSession& session)
{
    return session.controllers.find<Controller>() != nullptr;
}

// A `Page` of the restaurant's `Controller` over the home.
template <class Controller, class Page> void openPage(HomeContext& home)
{
    // The controller is looked up when the page is opened, not when the tile is described, so the
    // entry can serve one session after another. Without a controller nothing is pushed.
    if (auto* controller = home.session.controllers.find<Controller>())
        Navigator::push(home.home, new Page(*controller, home.session.locale));
}

// The staff controller alone does not prove the right to manage, since start makes it for
// everyone; both are tested.
bool managesStaff(const FeatureSession& session)
{
    return session.can.manage() && made<StaffController>(session);
}

// The staff page over the home, or, while the plan locks the staff, its locked view on a page with
// a way back.
void openStaff(HomeContext& home)
{
    auto* staff = home.session.controllers.find<StaffController>();
    if (!staff)
        return;
    QWidget* shown = home.gated(kStaffFeature, new StaffPage(*staff, home.session.locale));
    // The cast fails when `gated` returned a widget other than a StaffPage. That widget becomes
    // the content of a TitledPage, and `shown` then points to the wrapper, so the single push
    // below serves both cases.
    if (!qobject_cast<StaffPage*>(shown)) {
        auto* page = new TitledPage(shown);
        showInLanguage(*page, home.session.locale, staff_screen_texts::title);
        shown = page;
    }
    Navigator::push(home.home, shown);
}

// Returns null without the controller or the right to manage, so the caller must accept that there
// is no page. The plan is not asked here, unlike in openStaff; the tab names its feature in
// planFeature instead.
QWidget* staffTab(HomeContext& home, QWidget* parent)
{
    auto* staff = home.session.controllers.find<StaffController>();
    if (!staff || !home.session.can.manage())
        return nullptr;
    auto* page = new StaffPage(*staff, home.session.locale, parent);
    // A tab of the home: nothing to go back to.
    page->setBackVisible(false);
    return page;
}

} // namespace

FeatureEntry teamFeature()
{
    const auto makeApis = [](ApiClient& api, TokenStore& tokens, ObjectSet& services) {
        services.own(std::make_unique<StaffApi>(api, tokens));
        services.own(std::make_unique<ReviewsApi>(api));
    };
    const FeatureTab staffTabEntry{
        .tab = kStaffTab,
        .label = &team_entry_texts::tab,
        .rank = 70,
        .sideRank = 70,
        // For owners and managers, on a wide window.
        .fits = [](const TabFit& fit) { return fit.wide && fit.can.manage(); },
        .planFeature = kStaffFeature,
        .shows = [](const ObjectSet& made) { return made.find<StaffController>() != nullptr; },
        .page = staffTab,
        .refresh =
            [](const ObjectSet& made) {
                // A refresh can be asked for when start made no staff controller; it then does
                // nothing.
                if (auto* staff = made.find<StaffController>())
                    launchTask(staff->load(false), kTeamLogTag, staff);
            }};
    // `shows` and `open` are instantiated for the same controller, so a visible tile has the one
    // its page needs. Keep the two types equal when adding a tile.
    const FeatureTile reviews{.rank = 84,
                              .key = "more-reviews",
                              .icon = int(IconName::star),
                              .title = &reviews_texts::title,
                              .shows = made<ReviewsController>,
                              .open = openPage<ReviewsController, ReviewsPage>};
    const FeatureTile staff{.rank = 85,
                            .key = "more-staff",
                            .icon = int(IconName::badge),
                            .title = &staff_screen_texts::title,
                            .shows = managesStaff,
                            .open = openStaff};
    // Needs only the staff controller, not the right to manage: a member without that right must
    // still be able to hand the machine over.
    const FeatureTile switchEmployee{.rank = 86,
                                     .key = "more-switch",
                                     .icon = int(IconName::swap),
                                     .title = &staff_screen_texts::switchTile,
                                     .shows = made<StaffController>,
                                     .open = openPage<StaffController, StaffSwitchPage>};
    // `makes` names the types that makeApis and start put into the two sets, so a type added there
    // belongs here as well. Being listed does not mean being present: the reviews controller is
    // missing for those who cannot manage.
    return FeatureEntry{.name = "team",
                        .makes = {inServices<StaffApi>(), inServices<ReviewsApi>(), inControllers<ReviewsController>(),
                                  inControllers<StaffController>()},
                        .makeApis = makeApis,
                        .start = start,
                        .tabs = {staffTabEntry},
                        .tiles = {reviews, staff, switchEmployee}};
}

} // namespace velmora
