#pragma once

#include "velmora_foundation/core/restaurant/permissions.h"
#include "velmora_foundation/core/tasks/next_turn.h"
#include "velmora_restaurant/orders/domain/alert_event.h"
#include "velmora_restaurant/shell/state/home_services.h"
#include "velmora_restaurant/shell/ui/home_tab.h"
#include "velmora_restaurant/shop/ui/low_stock_alert.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace velmora {

class AlertController;
class AuthController;
class BoardHold;
class ConnectionController;
class ConnectionBadge;
class EventBannerList;
class FloatingNav;
class HeldColumn;
class HistoryController;
class InventoryController;
class LocaleController;
class LocationNoticeBar;
class LockedFeatureView;
class PlanController;
class PlanGate;
class PlanNoticeBar;
class PosPage;
class OfflineBanner;
class OrdersController;
class OrdersPage;
class OrdersPlaceholder;
class PrintFailedBanner;
class PrintQueue;
class PrintService;
class RestaurantSelection;
class RestaurantSession;
class ShopController;
class ShownPageStack;
class TableBoardController;
class TablePendingBar;
class TableReadyBar;
class Sidebar;
class UpdateBanner;
class UpdateController;
class UrgentOrderBar;

// The main screen after sign-in. It shows one restaurant's session (the controllers of that
// restaurant, which it makes and discards with itself: a restaurant or staff switch builds a new
// home): the navigation (a sidebar on wide windows, a floating bar on narrow ones), the banner
// column and the page of the current tab.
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

    // The session of this home and its controllers (tests and the pages read them).
    RestaurantSession& session() const { return *m_session; }
    OrdersController& orders() const;
    AlertController& alerts() const;
    ConnectionController& connection() const;
    UpdateController* updates() const;
    ShopController* shop() const;
    PrintService* printService() const;
    PrintQueue* printQueue() const;
    HistoryController* history() const;
    InventoryController* inventory() const;
    // The restaurant's plan; none before the restaurant is known.
    PlanController* plan() const;
    // Opens the plan page over the home after starting a refresh of the plan; nothing without a
    // plan controller.
    void openPlan();
    // Opens the counter and kitchen settings over the home, once the restaurant is known; only
    // owners and managers change the restaurant's settings there.
    void openPosSettings();
    // The live table board; none without it.
    TableBoardController* tableBoard() const;
    // Opens the waiter's order for the table over the home; once sent, prints its kitchen ticket in
    // print-only kitchens, confirms it and refreshes what shows it.
    void openTableOrder(const QString& tableLabel);
    // The restaurant-known step has run: the pages exist.
    bool restaurantKnown() const { return m_known; }
    // A change was heard and the home rebuilds on the next turn of the event loop.
    bool rebuildPending() const { return m_nextRebuild.pending(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void whenRestaurantKnown();
    void scheduleRebuild();
    void rebuild();
    void giveAlertTexts(const QString& language);
    void rebuildNavigation(const QString& language);
    void rebuildBanners(const QString& language);
    void buildPages();
    void rebuildMorePage();
    // The restaurant's fines, from the Details of a missed order's banner.
    void openFines();
    // The tables tab: the live board and, for those who manage, the tables and QR codes page.
    void openTables();
    void placeOverlays();
    void openSwitcher();
    // The plan's side of the home: the locked snack of a new lock, the gates of the pages, the
    // agent help page the plan screens open, and the locked view with the actions this user has.
    void onPlanChanged();
    void updateGates();
    void openAgentHelp();
    LockedFeatureView* lockedView(const QString& feature);
    QWidget* gate(HomeTab tab, QWidget* page);
    // The banners of the table board, over the pages.
    void addTableBanners();
    QCoro::Task<> runTableOrder(QString tableLabel);
    // The board's low-stock list: the items that are low or out.
    QList<LowStockItem> lowStock(const QString& language) const;

    AuthController& m_auth;
    LocaleController& m_locale;
    RestaurantSelection& m_selection;
    HomeServices m_services;

    std::unique_ptr<RestaurantSession> m_session;

    HomeTab m_tab{HomeTab::orders};
    QList<Dest> m_dests;
    bool m_known{false};
    bool m_wide{false};
    bool m_rebuilding{false};
    NextTurn m_nextRebuild{this, [this] { rebuild(); }};
    // The window's title before the home set its own, given back when the home goes.
    std::optional<QString> m_titleBefore;
    // The title the home last gave the window.
    QString m_titleShown;

    Sidebar* m_sidebar{nullptr};
    FloatingNav* m_floating{nullptr};
    ConnectionBadge* m_dot{nullptr};
    QVBoxLayout* m_bannerColumn{nullptr};
    HeldColumn* m_strips{nullptr};
    OfflineBanner* m_offline{nullptr};
    UpdateBanner* m_updateBanner{nullptr};
    PrintFailedBanner* m_printFailed{nullptr};
    LocationNoticeBar* m_locationBar{nullptr};
    PlanNoticeBar* m_planBar{nullptr};
    QList<PlanGate*> m_gates;
    UrgentOrderBar* m_urgent{nullptr};
    TableReadyBar* m_tableReady{nullptr};
    TablePendingBar* m_tablePending{nullptr};
    EventBannerList* m_events{nullptr};
    ShownPageStack* m_area{nullptr};
    // Whether the pointer is over the banners or the page under them: what would move there waits.
    BoardHold* m_boardHold{nullptr};
    OrdersPlaceholder* m_placeholder{nullptr};
    ShownPageStack* m_pages{nullptr};
    OrdersPage* m_ordersPage{nullptr};
    QWidget* m_more{nullptr};
    // The menu tab's holder; its screen is made when the tab is first shown.
    QWidget* m_menuPage{nullptr};
    // The counter tab's page, for those who may sell at the counter.
    PosPage* m_posPage{nullptr};
    // The user's roles the More page was last built for; it follows the language and the
    // restaurant's name in place.
    QString m_moreFor;
};

} // namespace velmora
