#pragma once

#include "velmora_foundation/core/app/feature_entry.h"
#include "velmora_foundation/core/app/object_set.h"
#include "velmora_restaurant/printing/state/print_queue.h"
#include "velmora_restaurant/shell/state/home_services.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class AlertController;
class AlertPrefs;
class ConnectionController;
class LocaleController;
class NewOrderTracker;
class OrdersController;
class PosPrintPrefs;
class ShopController;
class UpdateController;

// The controllers of one restaurant for the life of one home. It makes its own at once, in a fixed
// order (the alerts, the orders, the connection, the shop, the updates) and wires them to each
// other; once the orders controller has resolved the restaurant, the restaurant-known step adds the
// print queue and lets each feature, in the order given, make and start its controllers. All of
// them are found by their type in controllers(); dispose() stops the features' in the reverse order
// of their making, then its own. A restaurant or staff switch makes a new session; no controller is
// ever pointed at another restaurant. It holds no widget: the home gives it the function that prints
// on a receipt printer. The print queue outlives the session: what it accepted still prints.
class RestaurantSession : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(RestaurantSession)

public:
    // Prints one copy of a ticket document on the named printer (none: the print window asks); true
    // when settled. It must not depend on the home: the queue may still print after it.
    using PrintOn = std::function<QCoro::Task<bool>(QString html, std::optional<QString> printer)>;

    // Everything given must outlive the session. `selectedRestaurantId` empty means the user's first
    // active restaurant; the print queue prints each copy with `printOn` on the printer the receipt
    // settings name at that moment.
    RestaurantSession(HomeServices services, LocaleController& locale, QString selectedRestaurantId, PrintOn printOn,
                      QList<FeatureEntry> features, QObject* parent = nullptr);
    ~RestaurantSession() override;

    // The controllers the session makes before the features start, and what it reads of theirs.
    static FeatureEntry objects();

    OrdersController& orders() const { return *m_orders; }
    AlertController& alerts() const { return *m_alerts; }
    ConnectionController& connection() const { return *m_connection; }
    ShopController* shop() const { return m_shop.get(); }
    // None under the test-run marker or without an update address.
    UpdateController* updates() const { return m_updates.get(); }
    // Every controller of this restaurant: the session's own from the start, the features' from the
    // restaurant-known step on (the print queue and service: until dispose()).
    const ObjectSet& controllers() const { return m_controllers; }
    template <class T> T* find() const { return m_controllers.find<T>(); }
    // What the features share; none before the restaurant-known step.
    FeatureSession* featureSession() const { return m_featureSession.get(); }
    bool isRestaurantKnown() const { return m_known; }
    bool isDisposed() const { return m_disposed; }

    // Stops every controller, in order: nothing of this restaurant polls, rings, prints or
    // notifies afterwards, except the print queue, which prints the jobs it holds on the printer
    // chosen at that moment and then goes. The controllers stay readable until the session goes.
    void dispose();

    // The home's first page is on screen (or the user went to another tab first): the loads the
    // features held until then run now, once. Without a call they run firstPageWait after the
    // restaurant-known step.
    void firstPageShown();

signals:
    // One of the controllers changed something the home shows.
    void changed();
    // The restaurant-known step has run (once). Emitted from within the orders controller's change
    // that resolved the restaurant, before changed() tells of that change.
    void restaurantKnown();
    // A feature stored another user's session (see FeatureSession::sessionReplaced).
    void sessionReplaced();

private:
    void whenRestaurantKnown();
    void createPrinting(const QString& restaurantId);

    HomeServices m_services;
    LocaleController& m_locale;
    PrintOn m_printOn;
    QList<FeatureEntry> m_features;

    std::unique_ptr<AlertPrefs> m_alertPrefs;
    std::unique_ptr<AlertController> m_alerts;
    std::unique_ptr<NewOrderTracker> m_tracker;
    std::unique_ptr<OrdersController> m_orders;
    std::unique_ptr<ConnectionController> m_connection;
    std::unique_ptr<PosPrintPrefs> m_posPrintPrefs;
    std::unique_ptr<ShopController> m_shop;
    std::unique_ptr<UpdateController> m_updates;
    // Declared after the session's own: the features' controllers go first.
    ObjectSet m_controllers;
    // Lent to the controllers until dispose(), then left to finish alone.
    std::unique_ptr<PrintQueue> m_printQueue;
    std::unique_ptr<FeatureSession> m_featureSession;

    // The loads held until the first page is on screen; none once it was.
    QList<std::function<void()>> m_afterFirstPage;
    bool m_firstPageShown{false};
    bool m_known{false};
    bool m_disposed{false};
};

} // namespace velmora
