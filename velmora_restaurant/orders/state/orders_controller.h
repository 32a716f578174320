#pragma once

#include "velmora_foundation/core/restaurant/permissions.h"
#include "velmora_foundation/core/restaurant/restaurant_ref.h"
#include "velmora_foundation/core/tasks/shared_operation.h"
#include "velmora_restaurant/menu/domain/menu_lookup.h"
#include "velmora_restaurant/orders/data/pending_accepts.h"
#include "velmora_restaurant/orders/domain/alert_event.h"
#include "velmora_restaurant/orders/domain/order.h"
#include "velmora_restaurant/orders/domain/restaurant_fine.h"
#include "velmora_restaurant/orders/state/new_order_tracker.h"
#include "velmora_restaurant/orders/state/order_event_detector.h"
#include "velmora_restaurant/orders/state/orders_error.h"
#include "velmora_restaurant/printing/data/receipt_prefs.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

class QTimer;

namespace velmora {

class AdjustChoice;
class ApiException;
class Clock;
class MenuApi;
class OrdersApi;
class Preferences;
class RejectChoice;
class RestaurantsApi;

// The error of a refused order action: no answer first, then the conflict codes, then 403; any
// other status (400 and 404 included) has no text of its own and is generic.
OrdersError ordersErrorFor(const ApiException& error);

// The live order board of the restaurant being worked on. It resolves the restaurant (the selected
// one, else the user's first active restaurant), polls its orders, raises order events and new-order
// alerts, and runs every order action with a per-order busy guard, a refresh afterwards and a mapped
// error. One controller per restaurant home; destroying it (or dispose()) stops polling, and answers
// still in flight then change nothing visible.
class OrdersController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(OrdersController)

public:
    struct Timing
    {
        // The wait between polls without failures; it doubles with each further failure.
        std::chrono::milliseconds baseDelay{std::chrono::seconds(5)};
        // The longest wait between polls.
        std::chrono::milliseconds longestDelay{std::chrono::seconds(15)};
    };
    // The error shows from this many consecutive failed polls on.
    static constexpr int errorThreshold = 3;

    // What the board reads besides its orders: the user's restaurants, the public menu (the names on
    // order lines) and the restaurant's fines. The fines are served by the plans package, which
    // stands above this one, and so come as a call.
    struct Reads
    {
        RestaurantsApi& restaurants;
        MenuApi& menu;
        std::function<QCoro::Task<QList<RestaurantFine>>(QString restaurantId)> fines;
    };

    // `api`, what `reads` refers to, `tracker` and `clock` must outlive the controller.
    // `selectedRestaurantId` empty means the user's first active restaurant.
    OrdersController(OrdersApi& api, Reads reads, QString selectedRestaurantId, NewOrderTracker& tracker,
                     const Clock& clock, Timing timing, QObject* parent = nullptr);
    OrdersController(OrdersApi& api, Reads reads, QString selectedRestaurantId, NewOrderTracker& tracker,
                     QObject* parent = nullptr);
    ~OrdersController() override;

    // Reading the state.
    const std::optional<RestaurantRef>& restaurant() const { return m_restaurant; }
    const QList<RestaurantRef>& restaurants() const { return m_restaurants; }
    // What the user's roles in the restaurant allow (everything while the restaurant is not known).
    Permissions permissions() const { return m_restaurant ? Permissions(m_restaurant->roles) : Permissions(); }
    // Placed, accepted and ready orders, and deliveries on their way with the restaurant's own
    // driver, in server order.
    const QList<Order>& active() const { return m_active; }
    const MenuLookup& menu() const { return m_menu; }
    bool loading() const { return m_loading; }
    OrdersError error() const { return m_error; }
    const QSet<QString>& busy() const { return m_busy; }
    bool isBusy(const QString& orderId) const { return m_busy.contains(orderId); }
    const NewOrderTracker& tracker() const { return m_tracker; }
    // The clock of all order timing: the one given at construction until useClock().
    const Clock& clock() const { return *m_clock; }
    const QList<AlertEvent>& events() const { return m_events; }
    bool isRefreshing() const { return m_poll && !m_poll->isFinished(); }
    bool isStopped() const { return m_stopped; }
    // A poll waits on the timer (for tests: nothing more is sent once this is false and no poll runs).
    bool pollScheduled() const;
    bool isDisposed() const { return m_disposed; }
    int failures() const { return m_failures; }
    // The receipt printing settings of the home, with their defaults until loadReceiptPrefs().
    ReceiptPrefs& receiptPrefs() { return m_receiptPrefs; }
    const ReceiptPrefs& receiptPrefs() const { return m_receiptPrefs; }
    // Reads the stored receipt settings from `store` (which must outlive the controller) without
    // waiting; failures leave the defaults.
    void loadReceiptPrefs(Preferences& store) { m_receiptPrefs.load(store); }
    // Keeps the accepts whose outcome is not known yet in `store` (which must outlive the
    // controller) and takes those of an earlier run, so that a restart still settles them.
    void loadPendingAccepts(Preferences& store);
    // Orders asked to be accepted whose outcome no answer or poll has told yet.
    const PendingAccepts& pendingAccepts() const { return m_pendingAccepts; }

    // The board's orders of `status`; "READY" also gives the deliveries on their way with the
    // restaurant's own driver.
    QList<Order> byStatus(OrderStatus status) const;
    // The board's placed orders that ring.
    QList<Order> pendingOrders() const;
    qsizetype alertCount() const { return m_tracker.pendingCount(); }
    bool hasAlert() const { return m_tracker.hasPending(); }
    std::optional<Order> find(const QString& orderId) const;

    // Makes `clock` (the server-corrected one of the restaurant's connection) the clock of all
    // order timing from now on. It must outlive the controller.
    void useClock(const Clock& clock) { m_clock = &clock; }

    // Polling. start() polls at once and then on the timer.
    void start();
    // One poll; while one runs, its outcome is shared instead of polling again. An answer equal to
    // the previous one is not read again and the board is not rebuilt; listeners hear of a poll
    // only when it changed what they show. Never throws.
    QCoro::Task<> refresh();
    // The wait before the next timed poll; a wait of a second or more ends on the nearest second of
    // the event loop's clock (onTheSecond).
    std::chrono::milliseconds nextDelay() const;

    // Actions: true on success; false on failure (the error tells why) or when refused because an
    // action on the same order is running.
    QCoro::Task<bool> accept(QString orderId, int prepMinutes);
    QCoro::Task<bool> reject(QString orderId, RejectChoice choice);
    QCoro::Task<bool> markReady(QString orderId);
    QCoro::Task<bool> complete(QString orderId);
    QCoro::Task<bool> ownOut(QString orderId);
    QCoro::Task<bool> ownDelivered(QString orderId);
    QCoro::Task<bool> retryDispatch(QString orderId);
    QCoro::Task<bool> extendPrep(QString orderId, int minutes);
    QCoro::Task<bool> adjustLine(QString orderId, AdjustChoice choice);

    // Answers an own-delivery question. Refused answers (ApiException) drop the question and give
    // false; any other failure reaches the caller and the question stays.
    QCoro::Task<bool> answerOwnDelivery(AlertEvent event, bool yes);
    // Files a complaint about the customer of an order; failures reach the caller unchanged.
    QCoro::Task<> complainAboutCustomer(QString orderId, QString reasonCode);
    // The fines of the restaurant worked on, in the server's order. Fails with the API's error, or
    // with std::runtime_error while the restaurant is not known yet.
    QCoro::Task<QList<RestaurantFine>> fines();

    void acknowledge(const QString& orderId);
    void acknowledgeAll();
    void dismissEvent(const AlertEvent& event);
    void clearError();
    // Stops polling for good; nothing notifies from then on.
    void dispose();

signals:
    void changed();
    // Freshly arrived placed orders of one poll, in server order.
    void newOrders(const QList<Order>& orders);
    // One new order event (after its fine is known, for those that carry one).
    void eventRaised(const AlertEvent& event);
    // An accept succeeded and the board was refreshed after it; or an accept whose answer was lost
    // turned out to have been taken (a later poll, maybe after a restart, shows the order accepted).
    // Once per accept.
    void accepted(const QString& orderId);
    // The restaurant is resolved; once per controller.
    void restaurantResolved(const QString& restaurantId);
    // The outcome of each poll: the HTTP status of its answer (200 for orders read), or 0 when no
    // answer came or what came could not be read.
    void polled(int status);

private:
    using Request = std::function<QCoro::Task<>()>;

    void notify();
    void schedule();
    void timedPoll();
    QCoro::Task<> pollThenSchedule();
    QCoro::Task<> poll();
    // A refresh whose request leaves after this call: a poll running now may have been answered
    // before what an action just changed on the platform, so it is waited for and followed by one
    // of its own.
    QCoro::Task<> refreshFromNow();
    bool takeAnswer(bool fresh);
    void settlePendingAccepts();
    bool recordFailure(OrdersError kind);
    QCoro::Task<> sendAccept(QString orderId, int prepMinutes, bool retry);
    QCoro::Task<> loadMenu(QString restaurantId);
    QCoro::Task<> lookUpFine(AlertEvent event);
    QCoro::Task<bool> runAction(QString orderId, Request request);

    OrdersApi& m_api;
    Reads m_reads;
    QString m_selectedRestaurantId;
    NewOrderTracker& m_tracker;
    const Clock* m_clock;
    Timing m_timing;

    std::optional<RestaurantRef> m_restaurant;
    QList<RestaurantRef> m_restaurants;
    // The last answer read, whole (events look beyond the board), and its fingerprint.
    QList<Order> m_answer;
    QByteArray m_answerFingerprint;
    QList<Order> m_active;
    MenuLookup m_menu;
    bool m_loading{true};
    OrdersError m_error{OrdersError::none};
    QSet<QString> m_busy;
    QList<AlertEvent> m_events;
    OrderEventDetector m_detector;
    ReceiptPrefs m_receiptPrefs;
    PendingAccepts m_pendingAccepts;

    QTimer* m_timer{nullptr};
    std::optional<SharedOperation<>> m_poll;
    bool m_disposed{false};
    bool m_stopped{false};
    // The last poll was refused with 401 although the session was refreshed.
    bool m_unauthorized{false};
    int m_failures{0};
};

} // namespace velmora
