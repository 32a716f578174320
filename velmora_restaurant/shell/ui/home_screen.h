#pragma once

#include "velmora_foundation/core/app/feature_entry.h"
#include "velmora_foundation/core/restaurant/permissions.h"
#include "velmora_foundation/core/tasks/next_turn.h"
#include "velmora_restaurant/orders/ui/orders_entry.h"
#include "velmora_restaurant/shell/state/home_services.h"
#include "velmora_restaurant/shell/state/restaurant_session.h"
#include "velmora_restaurant/shell/ui/home_tab.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace velmora {

class AlertController;
class AuthController;
class BoardHold;
class ConnectionController;
class ConnectionBadge;
class FloatingNav;
class HeldColumn;
class HomeBanners;
class HomePages;
class PlanGates;
class LocaleController;
class OrdersController;
class OrdersPlaceholder;
class PlanController;
class RestaurantSelection;
class ShopController;
class ShownPageStack;
class Sidebar;
class UpdateController;

// The main screen after sign-in. It shows one restaurant's session (the controllers of that
// restaurant, which it makes and discards with itself: a restaurant or staff switch builds a new
// home): the navigation (a sidebar on wide windows, a floating bar on narrow ones), the banner
// column and the page of the current tab. The order board is its own page; the other tabs, strips
// and More entries come from the features' entries.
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
    template <class T> T* find() const { return m_session->find<T>(); }
    OrdersController& orders() const { return m_session->orders(); }
    AlertController& alerts() const { return m_session->alerts(); }
    ConnectionController& connection() const { return m_session->connection(); }
    UpdateController* updates() const { return m_session->updates(); }
    ShopController* shop() const { return m_session->shop(); }
    // The restaurant's plan; none before the restaurant is known.
    PlanController* plan() const { return find<PlanController>(); }
    // Opens the plan page over the home after starting a refresh of the plan; nothing without a
    // plan controller.
    void openPlan();
    // What the features' pages and tiles are made with; none before the restaurant is known.
    HomeContext* context() const { return m_context.get(); }
    // The restaurant-known step has run: the pages exist.
    bool restaurantKnown() const { return m_known; }
    // A change was heard and the home rebuilds on the next turn of the event loop.
    bool rebuildPending() const { return m_nextRebuild.pending() || m_nextStartStep.pending(); }
    // The pages have taken the place of the loading placeholder: the restaurant is known and the
    // strips over the pages know what they show (or waited for long enough).
    bool pagesShown() const { return m_pagesShown; }
    // How many times the home was built so far, and of those how many times its navigation was.
    int rebuilds() const { return m_rebuilds; }
    int navigationBuilds() const { return m_navigationBuilds; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void whenRestaurantKnown();
    void scheduleRebuild();
    // The language or the theme changed: everything the home shows is made again.
    void scheduleRestyle();
    // A change heard while the home starts: the pages show once they can, in one build.
    void startStep();
    bool pagesCanShow() const;
    void rebuild();
    void giveAlertTexts(const QString& language);
    void rebuildNavigation(const QString& language);
    void rebuildMorePage();
    void placeOverlays();
    // What the pages are told of the home: the restaurant's name.
    PageLayout pageLayout() const;
    void openSwitcher();
    // Another user's session was stored (an employee's PIN switch): this home stops, closes the
    // pages over it and lets the sign-in take that session, which builds the next home. Once.
    void takeReplacedSession();

    AuthController& m_auth;
    LocaleController& m_locale;
    RestaurantSelection& m_selection;
    HomeServices m_services;

    std::unique_ptr<RestaurantSession> m_session;
    std::unique_ptr<HomeContext> m_context;
    PlanGates* m_gates{nullptr};

    HomeTab m_tab{kOrdersTab};
    QList<Dest> m_dests;
    bool m_known{false};
    bool m_pagesShown{false};
    bool m_stripsWaitOver{false};
    bool m_wide{false};
    bool m_rebuilding{false};
    bool m_replaced{false};
    int m_rebuilds{0};
    int m_navigationBuilds{0};
    NextTurn m_nextRebuild{this, [this] { rebuild(); }};
    NextTurn m_nextStartStep{this, [this] { startStep(); }};
    // What the navigation was last built with: its tabs, the selected one and what it shows beside
    // them. Built again only when one of them changes, or the language or theme did.
    struct NavigationShown
    {
        QList<Dest> dests;
        std::optional<int> selected;
        bool wide{false};
        QString language;
        QString title;
        bool online{false};
        bool operator==(const NavigationShown&) const = default;
    };
    std::optional<NavigationShown> m_navigationShown;
    // The window's title before the home set its own, given back when the home goes.
    std::optional<QString> m_titleBefore;
    // The title the home last gave the window.
    QString m_titleShown;

    Sidebar* m_sidebar{nullptr};
    FloatingNav* m_floating{nullptr};
    ConnectionBadge* m_dot{nullptr};
    // The banners over the page area, and the page area.
    QWidget* m_body{nullptr};
    HomeBanners* m_banners{nullptr};
    HeldColumn* m_strips{nullptr};
    ShownPageStack* m_area{nullptr};
    // Whether the pointer is over the banners or the page under them: what would move there waits.
    BoardHold* m_boardHold{nullptr};
    OrdersPlaceholder* m_placeholder{nullptr};
    HomePages* m_pages{nullptr};
    QWidget* m_more{nullptr};
    // The user's roles the More page was last built for; it follows the language and the
    // restaurant's name in place.
    QString m_moreFor;
};

} // namespace velmora
