/*
 * Plugs the plan, the offer request, the fines and the account page into the home. plansFeature
 * describes the feature: makeApis puts the data services in the session, start adds the
 * controllers and links built on them, and the banner and tiles find these again when they are
 * shown or opened. The pieces share state through the session's services and controllers, looked
 * up by type, so one that is absent turns off what depends on it instead of failing.
 */
#include "velmora_plans/ui/plans_entry.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/icons/icon_name.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_plans/data/onboarding_api.h"
#include "velmora_plans/data/plan_api.h"
#include "velmora_plans/domain/plans_log_tag.h"
#include "velmora_plans/l10n/offer_strings.h"
#include "velmora_plans/l10n/plans_entry_texts.h"
#include "velmora_plans/state/plan_controller.h"
#include "velmora_plans/ui/account_page.h"
#include "velmora_plans/ui/fines_page.h"
#include "velmora_plans/ui/my_plan_page.h"
#include "velmora_plans/ui/offer_request_page.h"
#include "velmora_plans/ui/plan_notice_bar.h"
#include "velmora_restaurant/orders/data/fines_read.h"
#include "velmora_restaurant/orders/state/fines_link.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/shop/state/offer_request_link.h"
#include "velmora_restaurant/shop/ui/shop_entry.h"

#include <QPointer>

namespace velmora {

namespace {

// Shared by the More tile and the link lent to the order board. Every opening gets a new
// FinesController over the session's one orders controller.
void pushFines(OrdersController& orders, LocaleController& locale, QWidget* from)
{
    Navigator::push(from, new FinesPage(std::make_unique<FinesController>(orders), locale));
}

void openFines(HomeContext& home)
{
    if (auto* orders = home.session.controllers.find<OrdersController>())
        pushFines(*orders, home.session.locale, home.home);
}

// The offer request, for a restaurant on the free plan.
OfferRequestLink offerRequest(FeatureSession& session)
{
    OfferRequestLink link;
    auto* api = session.services.find<OnboardingApi>();
    const PlanController* plan = session.controllers.find<PlanController>();
    // The action works in two steps. Called with a widget, it returns an empty function when no
    // offer can be requested now, or else the function that opens the page. The plan is examined
    // at each call, not when the link is made, so a restaurant that leaves the free plan loses the
    // action without a new link.
    link.action = [api, plan, id = session.restaurantId,
                   locale = &session.locale](QWidget* from) -> std::function<void()> {
        if (!plan || !api || id.isEmpty() || !plan->active() || plan->plan()->plan != QLatin1String("FREE"))
            return {};
        // The opener may be kept and run later, when the widget it was asked for is gone. The
        // QPointer is then null and nothing opens.
        return [api, id, locale, over = QPointer<QWidget>(from)] {
            if (over)
                Navigator::push(over,
                                new OfferRequestPage(std::make_unique<OfferRequestController>(*api, id), *locale));
        };
    };
    link.title = [](QStringView lang) { return OfferStrings::of(lang).t(u"requestOffer"); };
    link.note = [](QStringView lang) { return OfferStrings::of(lang).t(u"requestOfferHelp"); };
    return link;
}

// Runs in a fixed order: the plan controller first, since the offer link looks it up once and
// keeps the pointer. Built the other way round, the link would hold a null plan and never offer
// anything.
void start(FeatureSession& session)
{
    // The plan: its locks gate pages, its notices and changes reach the home.
    if (PlanApi* api = session.services.find<PlanApi>()) {
        auto& plan = session.controllers.own(std::make_unique<PlanController>(
            [api, id = session.restaurantId] { return api->plan(id); }, session.clock));
        plan.setRestaurantId(session.restaurantId);
        // The restaurant id and this connection are set before start(), so that the first change
        // already has both. With the plan as context object, the connection ends when the plan is
        // destroyed.
        QObject::connect(&plan, &PlanController::changed, &plan, [changed = session.changed] {
            if (changed)
                changed();
        });
        plan.start();
    }
    session.controllers.own(std::make_unique<OfferRequestLink>(offerRequest(session)));
    // The fines link exists only when an orders controller is already in the session at this
    // point; one added later would not be noticed.
    if (OrdersController* orders = session.controllers.find<OrdersController>()) {
        session.controllers.own(std::make_unique<FinesLink>(
            FinesLink{[orders, locale = &session.locale](QWidget* from) { pushFines(*orders, *locale, from); }}));
    }
}

// Third in the banner column (after offline and the update), for those who may pay.
QWidget* planNotice(HomeContext& home, QWidget* parent)
{
    auto* plan = home.session.controllers.find<PlanController>();
    if (!plan || !home.session.can.manage())
        return nullptr;
    // The address of the home context is kept for the click, so the context must outlive the bar.
    HomeContext* context = &home;
    return new PlanNoticeBar(
        *plan, home.session.locale, [context] { openPlan(*context); }, parent);
}

// The plan's first answer is in, or failed: the notice bar shows what it will show.
bool planSettled(HomeContext& home)
{
    const auto* plan = home.session.controllers.find<PlanController>();
    // No plan controller, a disposed one or a forbidden one counts as settled, since nothing more
    // is to come. Otherwise loading must be over with a plan or an error in hand: before the first
    // answer neither is there and the result is false, and while loading() is true it is false
    // even if an earlier plan is held.
    return !plan || plan->disposed() || plan->forbidden() || (!plan->loading() && (plan->plan() || plan->error()));
}

} // namespace

void openPlan(HomeContext& home)
{
    auto* plan = home.session.controllers.find<PlanController>();
    if (!plan)
        return;
    // The refresh is started but not awaited: the page opens at once on the same controller.
    launchTask(plan->refresh(), kPlansLogTag, plan);
    HomeContext* context = &home;
    Navigator::push(home.home, new MyPlanPage(
                                   *plan, home.session.locale, [context] { openAgentHelp(*context); }, nullptr));
}

FeatureEntry plansFeature()
{
    const auto makeApis = [](ApiClient& api, TokenStore&, ObjectSet& services) {
        // FinesRead calls through this raw pointer, so PlanApi has to be made first and stay owned
        // by the services for as long as the fines can be read.
        PlanApi* plan = &services.own(std::make_unique<PlanApi>(api));
        services.own(std::make_unique<OnboardingApi>(api));
        services.own(std::make_unique<FinesRead>(
            FinesRead{[plan](QString restaurantId) { return plan->fines(std::move(restaurantId)); }}));
    };
    // The tile is hidden without an orders controller, and openFines looks for it again on
    // opening, so a tile left on screen does nothing if the controller is missing by then.
    const FeatureTile fines{.rank = 50,
                            .key = "more-fines",
                            .icon = int(IconName::report),
                            .title = &plans_entry_texts::fines,
                            .shows =
                                [](const FeatureSession& session) {
                                    return session.can.manage() && session.controllers.find<OrdersController>();
                                },
                            .open = openFines};
    const FeatureTile account{
        .rank = 70,
        .key = "more-account",
        .icon = int(IconName::receipt),
        .title = &plans_entry_texts::account,
        .shows =
            [](const FeatureSession& session) { return session.can.manage() && session.services.find<ApiClient>(); },
        .open =
            [](HomeContext& home) {
                if (auto* client = home.session.services.find<ApiClient>())
                    Navigator::push(home.home,
                                    new AccountPage(AccountControllers::make(*client, home.session.restaurantId,
                                                                             home.session.clock),
                                                    home.session.locale, home.session.clock));
            }};
    const FeatureBanner notice{.rank = 5, .make = planNotice, .settled = planSettled, .atOnce = true};
    // `makes` names what makeApis and start put in the session, `reads` what this feature looks up
    // but others provide. Keep both in step with those functions; PlanController and FinesLink are
    // made only when the object they rest on is found.
    return FeatureEntry{.name = "plans",
                        .makes = {inServices<PlanApi>(), inServices<OnboardingApi>(), inServices<FinesRead>(),
                                  inControllers<PlanController>(), inControllers<OfferRequestLink>(),
                                  inControllers<FinesLink>()},
                        .reads = {inControllers<OrdersController>(), inServices<ApiClient>()},
                        .makeApis = makeApis,
                        .start = start,
                        .banners = {notice},
                        .tiles = {fines, account}};
}

} // namespace velmora
