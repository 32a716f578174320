#include "velmora_restaurant/finance/ui/finance_entry.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/ui/bottom_room.h"
#include "velmora_restaurant/finance/data/reports_api.h"
#include "velmora_restaurant/finance/domain/finance_log_tag.h"
#include "velmora_restaurant/finance/state/reports_controller.h"
#include "velmora_restaurant/finance/ui/reports_page.h"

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

} // namespace

FeatureEntry financeFeature()
{
    const auto makeApis = [](ApiClient& api, TokenStore&, ObjectSet& services) {
        services.own(std::make_unique<ReportsApi>(api));
    };
    const FeatureTab reports{.tab = HomeTab::reports,
                             .planFeature = QStringLiteral("REPORTS"),
                             .page = page,
                             .onFirstShow = true,
                             .refresh =
                                 [](const ObjectSet& made) {
                                     if (auto* controller = made.find<ReportsController>())
                                         launchTask(controller->load(), kFinanceLogTag, controller);
                                 },
                             .relayout =
                                 [](HomeContext&, QWidget* shown, const PageLayout& layout) {
                                     keepBottomRoom(shown, layout.bottomInset);
                                     if (auto* screen = qobject_cast<ReportsPage*>(shown))
                                         screen->setRestaurantName(layout.restaurantName);
                                 }};
    return FeatureEntry{.name = "finance", .makeApis = makeApis, .start = start, .tabs = {reports}};
}

} // namespace velmora
