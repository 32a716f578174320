#include "velmora_restaurant/shell/ui/home_banners.h"

#include "velmora_restaurant/orders/state/alert_controller.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/alert_banners.h"
#include "velmora_restaurant/orders/ui/event_banner_list.h"
#include "velmora_restaurant/printing/ui/print_failed_banner.h"
#include "velmora_restaurant/shell/state/restaurant_session.h"
#include "velmora_restaurant/shell/ui/home_features.h"
#include "velmora_restaurant/shell/ui/offline_banner.h"
#include "velmora_restaurant/shell/ui/update_banner.h"

#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// The failed prints' place among the features' strips.
constexpr int kPrintFailedRank = 30;

} // namespace

HomeBanners::HomeBanners(RestaurantSession& session, LocaleController& locale, std::function<void()> openOrders,
                         std::function<void()> openFines, QWidget* parent)
    : QWidget(parent), m_session(session), m_locale(locale)
{
    setObjectName(QStringLiteral("home-banners"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_offline = new OfflineBanner(&session.connection(), &m_locale, this);
    m_column->addWidget(m_offline);
    AlertController* alerts = &session.alerts();
    m_urgent = new UrgentOrderBar(std::move(openOrders), [alerts] { alerts->stop(); }, this);
    m_urgent->hide();
    m_column->addWidget(m_urgent);
    m_events = new EventBannerList(session.orders(), this);
    m_events->setObjectName(QStringLiteral("home-events"));
    connect(m_events, &EventBannerList::fineDetailsRequested, this, std::move(openFines));
    m_events->layout()->setContentsMargins(8, 4, 8, 4);
    m_events->layout()->setSpacing(4);
    m_column->addWidget(m_events);
    if (UpdateController* updates = session.updates()) {
        m_update = new UpdateBanner(updates, &m_locale, this);
        m_column->insertWidget(1, m_update);
    }
}

void HomeBanners::addPlanNotice(QWidget* notice)
{
    notice->setParent(this);
    const int after = m_column->indexOf(m_update ? static_cast<QWidget*>(m_update) : m_offline);
    m_column->insertWidget(after + 1, notice);
}

void HomeBanners::addStrips(HomeContext& context, PrintQueue* queue)
{
    // Receipts printed by themselves that failed wait in the queue: the staff see them from every tab.
    QList<std::pair<int, QWidget*>> strips{{kPrintFailedRank, new PrintFailedBanner(queue, &m_locale, this)}};
    for (const FeatureEntry& feature : homeFeatures()) {
        for (const FeatureBanner& banner : feature.banners) {
            if (QWidget* made = banner.make(context, this)) {
                strips.append({banner.rank, made});
                m_strips.append(Strip{&banner, made});
            }
        }
    }
    std::stable_sort(strips.begin(), strips.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [rank, strip] : std::as_const(strips))
        m_column->insertWidget(m_column->indexOf(m_urgent), strip);
}

void HomeBanners::update(const QString& language, HomeTab current)
{
    const OrdersController& orders = m_session.orders();
    const int pending = static_cast<int>(orders.alertCount());
    const bool away = current != HomeTab::orders;
    if (pending > 0 && away) {
        m_urgent->show();
        m_urgent->set(language, pending);
    } else {
        m_urgent->hide();
    }
    for (const Strip& strip : std::as_const(m_strips)) {
        if (strip.banner->follow)
            strip.banner->follow(strip.widget, current);
    }
    // The orders page shows the events itself; the other tabs show them here.
    m_events->set(language, away ? orders.events() : QList<AlertEvent>());
}

void HomeBanners::restyle()
{
    m_events->restyle();
}

} // namespace velmora
