#pragma once

#include "velmora_restaurant/orders/domain/alert_event.h"
#include "velmora_foundation/core/restaurant/permissions.h"
#include "velmora_restaurant/shell/ui/home_tab.h"
#include "velmora_restaurant/shell/ui/home_services.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace velmora {

class AlertController;
class AlertPrefs;
class AuthController;
class ConnectionController;
class ConnectionBadge;
class FloatingNav;
class HistoryController;
class LocaleController;
class LocationNoticeBar;
class NewOrderTracker;
class OfflineBanner;
class OrdersController;
class OrdersPage;
class OrdersPlaceholder;
class PosPrintPrefs;
class PrintQueue;
class PrintService;
class RestaurantSelection;
class ShopController;
class Sidebar;
class UpdateBanner;
class UpdateController;
class UrgentOrderBar;

// The main screen after sign-in. It works on one restaurant and owns every controller of it for
// its whole life: it creates them in a fixed order, wires them to each other, decides from the
// user's roles which exist, and disposes of them all when it goes (a restaurant or staff switch
// builds a new home). It shows the navigation (a sidebar on wide windows, a floating bar on narrow
// ones), the banner column and the page of the current tab.
class HomeScreen : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(HomeScreen)

public:
    // From this width on the home uses its wide layout.
    static constexpr int wideFrom = 1180;

    HomeScreen(AuthController& auth, LocaleController& locale, RestaurantSelection& selection, HomeServices services,
               QWidget* parent = nullptr);
    ~HomeScreen() override;

    HomeTab currentTab() const { return m_tab; }
    // Refreshes what the tab shows, makes it current and rebuilds; also for the current tab.
    void select(HomeTab tab);

    // The application title: the restaurant's name, with the count of waiting new orders first.
    QString title() const;
    // The restaurant's name in the interface language, or "Incoming orders" when it has none.
    QString titleBase() const;
    bool isWide() const;
    const QList<Dest>& destinations() const { return m_dests; }
    Permissions permissions() const;

    // The controllers of this home (tests and the pages read them).
    OrdersController& orders() const { return *m_orders; }
    AlertController& alerts() const { return *m_alerts; }
    ConnectionController& connection() const { return *m_connection; }
    UpdateController* updates() const { return m_updates.get(); }
    ShopController* shop() const { return m_shop.get(); }
    PrintService* printService() const { return m_printService.get(); }
    PrintQueue* printQueue() const { return m_printQueue.get(); }
    HistoryController* history() const { return m_history.get(); }
    // The restaurant-known step has run: the pages exist.
    bool restaurantKnown() const { return m_known; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void whenRestaurantKnown();
    void createPrinting();
    void autoPrintReceipt(const QString& orderId);
    void rebuild();
    void firstRebuild();
    void giveAlertTexts(const QString& language);
    void rebuildNavigation(const QString& language);
    void rebuildBanners(const QString& language);
    void buildPages();
    void rebuildMorePage(const QString& language);
    void placeOverlays();
    void openSwitcher();

    AuthController& m_auth;
    LocaleController& m_locale;
    RestaurantSelection& m_selection;
    HomeServices m_services;

    std::unique_ptr<AlertPrefs> m_alertPrefs;
    std::unique_ptr<AlertController> m_alerts;
    std::unique_ptr<NewOrderTracker> m_tracker;
    std::unique_ptr<OrdersController> m_orders;
    std::unique_ptr<ConnectionController> m_connection;
    std::unique_ptr<PosPrintPrefs> m_posPrintPrefs;
    std::unique_ptr<ShopController> m_shop;
    std::unique_ptr<UpdateController> m_updates;
    std::unique_ptr<HistoryController> m_history;
    std::unique_ptr<PrintQueue> m_printQueue;
    std::unique_ptr<PrintService> m_printService;

    HomeTab m_tab{HomeTab::orders};
    QList<Dest> m_dests;
    bool m_known{false};
    bool m_firstRebuildDone{false};
    bool m_wide{false};
    bool m_rebuilding{false};
    QList<AlertEvent> m_shownEvents;
    QString m_eventsLanguage;
    // The window's title before the home set its own, given back when the home goes.
    std::optional<QString> m_titleBefore;
    bool m_eventsShown{false};

    Sidebar* m_sidebar{nullptr};
    FloatingNav* m_floating{nullptr};
    ConnectionBadge* m_dot{nullptr};
    QVBoxLayout* m_bannerColumn{nullptr};
    OfflineBanner* m_offline{nullptr};
    UpdateBanner* m_updateBanner{nullptr};
    LocationNoticeBar* m_locationBar{nullptr};
    UrgentOrderBar* m_urgent{nullptr};
    QWidget* m_events{nullptr};
    QStackedWidget* m_area{nullptr};
    OrdersPlaceholder* m_placeholder{nullptr};
    QStackedWidget* m_pages{nullptr};
    OrdersPage* m_ordersPage{nullptr};
    QWidget* m_more{nullptr};
    // What the More page was last built for: its inputs change only with the language, the
    // restaurant's name and the user's roles.
    QString m_moreFor;
};

} // namespace velmora
