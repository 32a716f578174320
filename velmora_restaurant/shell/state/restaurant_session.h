#pragma once

#include "velmora_foundation/core/app/feature_entry.h"
#include "velmora_foundation/core/app/object_set.h"
#include "velmora_restaurant/printing/state/ticket_printer.h"
#include "velmora_restaurant/shell/state/home_services.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class AlertController;
class ConnectionController;
class LocaleController;
class OrdersController;
class ShopController;
class UpdateController;

// The controllers of one restaurant for the life of one home. When it is made, it makes its own
// (the connection, the updates) and lets each feature, in the order given, begin: make what must
// exist before the restaurant is known (the board that finds it, its alerts, the shop's state). It
// joins those to its connection, then they start. Once the board has resolved the restaurant, the
// restaurant-known step lets each feature, in the same order, make and start its controllers. All of
// them are found by their type in controllers(); dispose() stops them in the reverse order of their
// making, then its own. A restaurant or staff switch makes a new session; no controller is ever
// pointed at another restaurant. It holds no widget: the home gives it the function that prints on
// a receipt printer. What the print queue accepted still prints after the session.
class RestaurantSession : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(RestaurantSession)

public:
    // Prints one copy of a ticket document on the named printer (none: the print window asks); true
    // when settled. It must not depend on the home: the queue may still print after it.
    using PrintOn = TicketPrinter::Print;

    // Everything given must outlive the session. `selectedRestaurantId` empty means the user's first
    // active restaurant; the printing prints each copy with `printOn`. The features must make the
    // board and its alerts as they begin.
    RestaurantSession(HomeServices services, LocaleController& locale, QString selectedRestaurantId, PrintOn printOn,
                      QList<FeatureEntry> features, QObject* parent = nullptr);
    ~RestaurantSession() override;

    // What the session makes itself, and what it reads of the features'.
    static FeatureEntry objects();

    OrdersController& orders() const { return *m_orders; }
    AlertController& alerts() const { return *m_alerts; }
    ConnectionController& connection() const { return *m_connection; }
    // None in a run without the shop's API.
    ShopController* shop() const { return m_shop; }
    // None under the test-run marker or without an update address.
    UpdateController* updates() const { return m_updates.get(); }
    // Every controller of this restaurant: the session's own and those the features made as they
    // began from the start, the others from the restaurant-known step on (the printing: until
    // dispose()).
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

    HomeServices m_services;
    LocaleController& m_locale;
    QList<FeatureEntry> m_features;

    // Declared before the controllers: the board keeps the server's clock of the connection.
    std::unique_ptr<ConnectionController> m_connection;
    std::unique_ptr<UpdateController> m_updates;
    ObjectSet m_controllers;
    std::unique_ptr<FeatureSession> m_featureSession;
    // The features' pieces the session joins to its own.
    OrdersController* m_orders{nullptr};
    AlertController* m_alerts{nullptr};
    ShopController* m_shop{nullptr};

    // The loads held until the first page is on screen; none once it was.
    QList<std::function<void()>> m_afterFirstPage;
    bool m_firstPageShown{false};
    bool m_known{false};
    bool m_disposed{false};
};

} // namespace velmora
