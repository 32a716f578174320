#pragma once

#include "velmora_foundation/core/tasks/next_turn.h"
#include "velmora_restaurant/menu/state/menu_list_controller.h"
#include "velmora_restaurant/orders/domain/alert_event.h"
#include "velmora_restaurant/orders/domain/order_codes.h"
#include "velmora_restaurant/orders/ui/orders_section.h"
#include "velmora_restaurant/shop/ui/low_stock_alert.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace velmora {

class AlertController;
class BoardHold;
class EventBannerList;
class LocaleController;
class OrdersFigures;
class OrdersController;
class SecondTicker;
class ShopController;

// The live order board of the restaurant: new, preparing and ready orders in three columns side by
// side on wide windows, or one scrolling list on narrow ones, with the controller's error, the order
// events and the alert-sound status. It keeps no state of its own: the home gives it its inputs, and
// it rebuilds once a turn whenever they or a controller it follows (the orders, the alerts, the shop,
// the language) change; cards whose order did not change are kept.
// While the pointer is over the board, cards and banners that would move under it wait (see
// BoardHold); the counts in the section headers do not.
class OrdersPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(OrdersPage)

public:
    static constexpr int wideFrom = 1180;
    // The least height of a card with the room under it: how many cards a section makes to be sure
    // to fill its view; the others are made as the board scrolls towards them.
    static constexpr int cardFloor = 96;
    // The height of most cards with the room under it (a card with its buttons): how many cards a
    // section makes for the board's first frame, topped up should they not fill its view.
    static constexpr int cardTypical = 150;
    // How many cards at least `floor` high fill `height` pixels (the window at first, the view as it
    // scrolls), with one more that lies below.
    static int cardsToFill(int height, int floor = cardFloor);

    // The controllers and `hold` (told by the home whether the pointer is over the board) must
    // outlive the page.
    OrdersPage(OrdersController& orders, AlertController& alerts, LocaleController& locale, BoardHold& hold,
               QWidget* parent = nullptr);
    ~OrdersPage() override;

    // The inputs that come from the home: the restaurant's name, the switcher's action (none with a
    // single restaurant), whether the user sees figures and totals, and the quick actions. Whether
    // they changed what the board shows.
    bool setInputs(const QString& restaurantName, std::function<void()> onSwitchRestaurant, bool showFigures,
                   bool showQuickActions);
    // The shop whose header, figures and quick actions the board shows; none: the board alone.
    void setShop(ShopController* shop);
    // The restaurant's menu, for the sold-out quick action; none: no such action.
    void setMenu(MenuListController* menu);
    // The low-stock items collected from the stock controllers; whether they changed.
    bool setLowStock(QList<LowStockItem> items);

    void rebuild();
    // Rebuilds on the next turn of the event loop, once for all that changed meanwhile; off screen,
    // when it is shown again.
    void scheduleRebuild();
    // Rebuilds now when what it shows changed since its last build (its inputs, a controller it
    // follows, the window's width); off screen, when it is shown again.
    void rebuildIfDue(bool inputsChanged);
    // How many times the board was rebuilt so far.
    int rebuilds() const { return m_rebuilds; }
    bool isWide() const { return m_wide; }
    // The home gave the page the restaurant switcher (the user has two or more restaurants).
    bool canSwitchRestaurant() const;
    SecondTicker& ticker() const { return *m_ticker; }

Q_SIGNALS:
    // "Details" of a missed order's fine was pressed: the fines page is to open.
    void fineDetailsRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool wideNow() const;
    QString skeletonKey(bool wide) const;
    void rebuildLowStock();
    void buildSkeleton(bool wide);
    void rebuildError(const QString& language);
    OrderCard* makeCard(const Order& order, OrderCard::Options options, QWidget* parent);
    void watchScrolling(QScrollArea* scroll);
    // Makes the next cards of every section whose last card comes within `screens` heights of its
    // view's top, enough to reach that far; whether any were made.
    void makeCardsInView(int screens = 2);
    // The first frame of a board laid out anew holds the cards its views show and no more: those
    // below are made once the window has painted it.
    void awaitFirstFrame();
    // Shows the cards that arrived in the sections on screen, all in one settle; whether any did.
    bool showArrivedCards();

    OrdersController& m_orders;
    AlertController& m_alerts;
    LocaleController& m_locale;
    QPointer<ShopController> m_shop;
    QPointer<MenuListController> m_menu;
    QString m_restaurantName;
    std::function<void()> m_onSwitchRestaurant;
    bool m_showFigures{true};
    bool m_showQuickActions{true};

    QList<LowStockItem> m_lowStock;

    bool m_wide{false};
    bool m_built{false};
    // What the skeleton was built for: the layout and the inputs its header widgets take.
    QString m_builtFor;
    // The one tick of every countdown and preparation timer on the board.
    SecondTicker* m_ticker{nullptr};
    BoardHold& m_hold;
    // The board has shown the restaurant's orders once (not only its loading state).
    bool m_showedOrders{false};
    bool m_rebuilding{false};
    int m_rebuilds{0};
    NextTurn m_nextRebuild{this, [this] { rebuild(); }};
    // Something it shows changed while it was off screen.
    bool m_stale{true};
    // The board laid out anew waits for its first frame before it makes the cards below its views.
    bool m_firstFramePending{false};
    OrderCardCache m_cards;
    QWidget* m_skeleton{nullptr};
    QWidget* m_errorBanner{nullptr};
    QLabel* m_errorText{nullptr};
    QPushButton* m_errorConfirm{nullptr};
    EventBannerList* m_events{nullptr};
    OrdersFigures* m_figures{nullptr};
    QWidget* m_lowStockHolder{nullptr};
    QList<LowStockItem> m_shownLowStock;
    std::array<OrdersSection*, 3> m_sections{};
    // The scrolling view each section lies in.
    std::array<QScrollArea*, 3> m_scrollOf{};
    // The orders each section shows, by id, and how many of them have their card made; of those,
    // the ones that left the section while the pointer was over the board.
    std::array<QStringList, 3> m_sectionOrders;
    std::array<QSet<QString>, 3> m_goneOf;
    std::array<qsizetype, 3> m_made{};
};

} // namespace velmora
