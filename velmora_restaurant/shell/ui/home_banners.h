#pragma once

#include "velmora_foundation/core/app/feature_entry.h"

#include <QList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace velmora {

class EventBannerList;
class LocaleController;
class OfflineBanner;
class PrintQueue;
class RestaurantSession;
class UpdateBanner;
class UrgentOrderBar;

// The home's banner column over the pages, top to bottom: offline, the update, the plan's notice,
// the features' strips with the failed prints among them (by rank), the urgent new orders and the
// events of the orders. Test key "home-banners".
class HomeBanners : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(HomeBanners)

public:
    // `session` and `locale` outlive the column. `openOrders` selects the order board,
    // `openFines` opens the restaurant's fines.
    HomeBanners(RestaurantSession& session, LocaleController& locale, std::function<void()> openOrders,
                std::function<void()> openFines, QWidget* parent = nullptr);

    // Third in the column: the plan's notice.
    void addPlanNotice(QWidget* notice);
    // The features' strips and the failed prints, once the restaurant is known.
    void addStrips(HomeContext& context, PrintQueue* queue);
    // Brings the column in line with the orders and the current tab.
    void update(const QString& language, HomeTab current);
    // The event banners take their colours when they are made.
    void restyle();

private:
    struct Strip
    {
        const FeatureBanner* banner;
        QWidget* widget;
    };

    RestaurantSession& m_session;
    LocaleController& m_locale;
    QVBoxLayout* m_column{nullptr};
    OfflineBanner* m_offline{nullptr};
    UpdateBanner* m_update{nullptr};
    UrgentOrderBar* m_urgent{nullptr};
    EventBannerList* m_events{nullptr};
    QList<Strip> m_strips;
};

} // namespace velmora
