/*
 * Polls the live orders on a timer, keeps the board and its events from the latest answer, and
 * runs the user's actions on single orders. The next wait is set only when a poll has ended, so
 * its length follows the outcome, and callers that ask for a refresh meanwhile share the running
 * poll. Actions such as reject() go through runAction(), which marks the order busy, sends the
 * request and polls anew. An accept is also remembered until its answer or a later poll settles
 * it. Slots and waits can outlast or destroy the controller, hence the repeated checks of self and
 * m_disposed.
 */
#include "velmora_restaurant/orders/state/orders_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/restaurant/restaurants_api.h"
#include "velmora_foundation/core/tasks/backoff.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/tasks/second_timer.h"
#include "velmora_restaurant/menu/data/menu_api.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/domain/adjust_choice.h"
#include "velmora_restaurant/orders/domain/orders_log_tag.h"
#include "velmora_restaurant/orders/domain/reject_choice.h"
#include "velmora_restaurant/orders/domain/restaurant_fine.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace velmora {

namespace {

// Runs a request whose answer the action does not need.
template <class T> QCoro::Task<> discardAnswer(QCoro::Task<T> task)
{
    // The task lives in this coroutine's frame until the wait ends, so callers may hand over a
    // temporary.
    co_await std::move(task);
}

bool onBoard(const Order& order)
{
    switch (order.status) {
    case OrderStatus::placed:
    case OrderStatus::accepted:
    case OrderStatus::ready:
        return true;
    default:
        // Outside the three live statuses an order stays only while ownOnTheWay() holds;
        // byStatus() lists it with the ready ones.
        return order.ownOnTheWay();
    }
}

QString describe(const ApiException& e)
{
    return QStringLiteral("status=%1 code=%2 message=%3").arg(e.status()).arg(e.code(), e.message());
}

} // namespace

OrdersError ordersErrorFor(const ApiException& error)
{
    // Status 0 means that no answer came, which is why it is told apart from what the server
    // refused.
    if (error.status() == 0)
        return OrdersError::network;
    if (error.status() == 409) {
        // A 409 with this code gives extendLimit and any other 409 gives orderState. Statuses such
        // as 401 or 500 fall through to generic.
        return error.code() == QLatin1String("PREP_EXTENSION_LIMIT") ? OrdersError::extendLimit
                                                                     : OrdersError::orderState;
    }
    if (error.status() == 403)
        return OrdersError::forbidden;
    return OrdersError::generic;
}

OrdersController::OrdersController(OrdersApi& api, Reads reads, QString selectedRestaurantId, NewOrderTracker& tracker,
                                   const Clock& clock, Timing timing, QObject* parent)
    : QObject(parent), m_api(api), m_reads(std::move(reads)), m_selectedRestaurantId(std::move(selectedRestaurantId)),
      m_tracker(tracker), m_clock(&clock), m_timing(timing), m_timer(new QTimer(this))
{
    prepareOnTheSecond(*m_timer);
    // The timer only triggers a poll, and pollThenSchedule() sets the next wait. Construction
    // starts no timer; start() has to be called.
    connect(m_timer, &QTimer::timeout, this, &OrdersController::timedPoll);
}

OrdersController::OrdersController(OrdersApi& api, Reads reads, QString selectedRestaurantId, NewOrderTracker& tracker,
                                   QObject* parent)
    : OrdersController(api, std::move(reads), std::move(selectedRestaurantId), tracker, Clock::system(), Timing{},
                       parent)
{
}

OrdersController::~OrdersController()
{
    dispose();
}

QList<Order> OrdersController::byStatus(OrderStatus status) const
{
    QList<Order> result;
    for (const Order& order : m_active) {
        if (order.status == status || (status == OrderStatus::ready && order.ownOnTheWay()))
            result.append(order);
    }
    return result;
}

QList<Order> OrdersController::pendingOrders() const
{
    QList<Order> result;
    for (const Order& order : m_active) {
        // Both tests are needed: after a poll the board is replaced before the tracker is updated,
        // so in between the tracker can still hold an order that is no longer placed.
        if (order.status == OrderStatus::placed && m_tracker.pending().contains(order.id))
            result.append(order);
    }
    return result;
}

std::optional<Order> OrdersController::find(const QString& orderId) const
{
    for (const Order& order : m_active) {
        if (order.id == orderId)
            return order;
    }
    return std::nullopt;
}

void OrdersController::loadPendingAccepts(Preferences& store)
{
    m_pendingAccepts.load(store, clock().nowMs());
}

void OrdersController::start()
{
    launchTask(pollThenSchedule(), kOrdersLogTag, this);
}

void OrdersController::timedPoll()
{
    launchTask(pollThenSchedule(), kOrdersLogTag, this);
}

QCoro::Task<> OrdersController::pollThenSchedule()
{
    QPointer<OrdersController> self(this);
    auto polling = refresh();
    co_await std::move(polling);
    // The poll may have taken longer than this object lived. Scheduling only after it keeps the
    // timer from firing into its own poll.
    if (self)
        schedule();
}

void OrdersController::schedule()
{
    // Stopped before the test, so a disposed or stopped controller is left with no wait running.
    m_timer->stop();
    if (m_disposed || m_stopped)
        return;
    m_timer->start(nextDelay());
}

bool OrdersController::pollScheduled() const
{
    return m_timer && m_timer->isActive();
}

std::chrono::milliseconds OrdersController::nextDelay() const
{
    std::chrono::milliseconds delay = m_timing.baseDelay;
    // A poll refused although the session was refreshed is retried as rarely as a failing one.
    if (m_unauthorized) {
        // Tested before the failures because a 401 does not raise m_failures; without this branch
        // such a poll could be repeated at the base pace.
        delay = m_timing.longestDelay;
    } else if (m_failures > 0) {
        delay = Backoff{m_timing.baseDelay, m_timing.longestDelay}.after(m_failures);
    }
    // A wait of seconds ends with the screens' one-second tick: the idle program then wakes once a
    // second, not once more for each poll.
    return onTheSecond(delay);
}

QCoro::Task<> OrdersController::refresh()
{
    // A finished task rather than an error, so callers can await the result the same way after
    // dispose().
    if (m_disposed || m_stopped)
        return SharedOperation<>::completed().wait();
    // Two callers during one poll cause one request and both wait for its end.
    if (!isRefreshing())
        m_poll = SharedOperation<>::start(poll());
    return m_poll->wait();
}

QCoro::Task<> OrdersController::refreshFromNow()
{
    QPointer<OrdersController> self(this);
    // A poll already running may have been answered before the caller's action took effect, so it
    // is waited out and another follows. If a different waiter has started that one by then,
    // refresh() joins it, which is recent enough too.
    if (isRefreshing()) {
        auto running = m_poll->wait();
        co_await std::move(running);
        if (!self)
            co_return;
    }
    auto refreshing = refresh();
    co_await std::move(refreshing);
}

QCoro::Task<> OrdersController::poll()
{
    QPointer<OrdersController> self(this);
    bool changed = false;
    try {
        // The restaurant is set only after a good answer, so a failed lookup is tried again by the
        // next poll.
        if (!m_restaurant) {
            auto asking = m_reads.restaurants.myRestaurants();
            const QList<RestaurantRef> restaurants = co_await std::move(asking);
            if (!self || m_disposed)
                co_return;
            if (restaurants.isEmpty()) {
                qDebug().noquote() << kOrdersLogTag << QStringLiteral("لا يوجد مطعم نشط مرتبط بالحساب");
                m_loading = false;
                m_error = OrdersError::noRestaurant;
                // With this flag set, refresh() and schedule() do nothing, so an account without a
                // restaurant is not asked about over and over.
                m_stopped = true;
                m_timer->stop();
                notify();
                co_return;
            }
            m_restaurants = restaurants;
            const auto selected = std::find_if(restaurants.begin(), restaurants.end(), [this](const RestaurantRef& r) {
                return !m_selectedRestaurantId.isEmpty() && r.id == m_selectedRestaurantId;
            });
            // Without a selection, or when the selected id is not in the list, the first
            // restaurant is used. The list is known not to be empty here.
            m_restaurant = selected != restaurants.end() ? *selected : restaurants.first();
            changed = true;
            // Not awaited, so a slow menu does not hold up the orders.
            launchTask(loadMenu(m_restaurant->id), kOrdersLogTag, this);
            emit restaurantResolved(m_restaurant->id);
            // A slot of restaurantResolved may have disposed of or destroyed the controller.
            if (!self || m_disposed)
                co_return;
        }
        // Most polls bring the very answer of the poll before: told by its fingerprint, it is not
        // read again and the board is not rebuilt for nothing.
        auto fetching = m_api.poll(m_restaurant->id, m_answerFingerprint);
        OrdersApi::Poll answer = co_await std::move(fetching);
        if (!self || m_disposed)
            co_return;
        // No orders in the answer means that it matched the fingerprint, so m_answer is still
        // current.
        const bool fresh = answer.orders.has_value();
        if (fresh) {
            m_api.letGo(std::exchange(m_answer, std::move(*answer.orders)));
            // Stored only together with the orders it belongs to. A fingerprint without its orders
            // would let the next poll report them as unchanged although the board never got them.
            m_answerFingerprint = std::move(answer.fingerprint);
        }
        // The call stands on the left of the "or" on purpose: with `changed` already true, the
        // other order would skip it and the answer would be lost.
        changed = takeAnswer(fresh) || changed;
        if (!self || m_disposed)
            co_return;
    } catch (const ApiException& e) {
        if (!self || m_disposed)
            co_return;
        qDebug().noquote() << kOrdersLogTag << QStringLiteral("فشل جلب الطلبات: ") + describe(e);
        emit polled(e.status());
        if (!self || m_disposed)
            co_return;
        if (e.status() == 401) {
            // The client already refreshed the session and the server still refuses. Stopping here
            // would freeze the board and silence new orders for good, so the poll keeps trying at
            // the slowest pace and the error stays shown until an answer succeeds.
            m_unauthorized = true;
            // Compared before the two fields are overwritten. A 401 is shown at once, without
            // waiting for errorThreshold, and repeated ones do not rebuild the board.
            changed = changed || m_error != OrdersError::load || m_loading;
            m_error = OrdersError::load;
            m_loading = false;
        } else {
            // Called first here as well, so the failure is counted even when something else has
            // already changed.
            changed = recordFailure(e.status() == 0 ? OrdersError::network : OrdersError::load) || changed;
        }
    } catch (const std::exception& e) {
        // The answer came but could not be read (a captive portal's page, a proxy's): no orders
        // can arrive through it, so the connection state counts it as a missing answer.
        if (!self || m_disposed)
            co_return;
        emit polled(0);
        if (!self || m_disposed)
            co_return;
        qDebug().noquote() << kOrdersLogTag << QStringLiteral("تعذّر تحليل رد الخادم: ") + QString::fromUtf8(e.what());
        changed = recordFailure(OrdersError::load) || changed;
    }
    // One signal for the whole poll, after the state has settled.
    if (self && changed)
        notify();
}

// Stores what a successful poll means for the board, the events, the tracker and the pending
// accepts, and returns whether the screens must be told. It returns false once the controller is
// gone or disposed, and the caller tests that itself before going on.
bool OrdersController::takeAnswer(bool fresh)
{
    QPointer<OrdersController> self(this);
    bool changed = fresh;
    if (fresh) {
        // The whole answer is kept beside the board because the detector and
        // settlePendingAccepts() also need orders that have left the board, such as cancelled
        // ones.
        QList<Order> board;
        for (const Order& order : std::as_const(m_answer)) {
            if (onBoard(order))
                board.append(order);
        }
        // The board before shares its orders with the answer before, which went the same way.
        m_api.letGo(std::exchange(m_active, std::move(board)));
    }

    // Events also come of time passing (a preparation running late), so an unchanged answer is
    // examined too.
    const QDateTime now = clock().now();
    const QList<AlertEvent> raised = m_detector.examine(m_answer, now);
    const qsizetype kept = m_events.size();
    // Pruned before the new events are appended, so that the size shows whether an old one was
    // settled: of 3 events one is settled and one raised, and the test sees 2 against 3, not 3
    // against 3.
    OrderEventDetector::pruneSettled(m_events, m_answer);
    changed = changed || !raised.isEmpty() || m_events.size() != kept;
    m_events.append(raised);

    // Reset before the signal, so a slot of polled already sees the recovered state; the next wait
    // is the base delay again.
    m_failures = 0;
    m_unauthorized = false;
    emit polled(200);
    if (!self || m_disposed)
        return false;
    // Clearing an old error or the loading state is a change too, even when the orders are the
    // same.
    changed = changed || m_error != OrdersError::none || m_loading;
    m_error = OrdersError::none;
    m_loading = false;

    for (const AlertEvent& event : raised) {
        // Such an event is already in m_events, but its signal waits for lookUpFine(), which sends
        // it with the fine or, if the lookup fails, without.
        if (OrderEventDetector::awaitsFine(event))
            launchTask(lookUpFine(event), kOrdersLogTag, this);
        else
            emit eventRaised(event);
        if (!self || m_disposed)
            return false;
    }

    // The same placed orders as before tell the tracker nothing new.
    if (fresh) {
        // byStatus() reads the board replaced above, and `now` is the moment the detector used, so
        // both judge the orders at the same time.
        const QList<Order> arrived = m_tracker.update(byStatus(OrderStatus::placed), now);
        if (!arrived.isEmpty())
            emit newOrders(arrived);
        if (!self || m_disposed)
            return false;
    }
    settlePendingAccepts();
    return changed;
}

// Settles accepts whose own answer was lost, by what the latest poll says of the order.
void OrdersController::settlePendingAccepts()
{
    QPointer<OrdersController> self(this);
    for (const QString& orderId : m_pendingAccepts.orderIds()) {
        // An accept still waiting for its own answer settles there.
        if (m_busy.contains(orderId))
            continue;
        // Searched in the whole answer, not the board, so an order cancelled meanwhile is found
        // and its entry ends.
        const auto found = std::find_if(m_answer.cbegin(), m_answer.cend(),
                                        [&orderId](const Order& order) { return order.id == orderId; });
        // Not in this answer, or not answered yet: the accept may still show.
        if (found == m_answer.cend() || found->status == OrderStatus::placed)
            continue;
        const bool taken = found->status == OrderStatus::accepted;
        m_pendingAccepts.remove(orderId);
        // Any other status past placed only ends the waiting, without a signal.
        if (taken) {
            qDebug().noquote() << kOrdersLogTag << QStringLiteral("قُبل الطلب %1 رغم ضياع رد القبول").arg(orderId);
            emit accepted(orderId);
            if (!self || m_disposed)
                return;
        }
    }
}

// Counts a failed poll and returns whether the screens must be told. Below errorThreshold the
// failure only lengthens the next wait. From there on the error is shown once, and a repeat of the
// same kind returns false; while m_loading is still set the update goes through, so the loading
// state ends.
bool OrdersController::recordFailure(OrdersError kind)
{
    ++m_failures;
    if (m_failures < errorThreshold || (m_error == kind && !m_loading))
        return false;
    m_error = kind;
    m_loading = false;
    return true;
}

QCoro::Task<> OrdersController::loadMenu(QString restaurantId)
{
    QPointer<OrdersController> self(this);
    try {
        auto fetching = m_reads.menu.menu(restaurantId);
        MenuLookup menu = co_await std::move(fetching);
        if (!self)
            co_return;
        m_menu = std::move(menu);
        // self is enough above because notify() is silent once disposed.
        notify();
    } catch (const std::exception& e) {
        // Without the menu, lines show raw option ids; it is not asked for again.
        if (self)
            qDebug().noquote() << kOrdersLogTag
                               << QStringLiteral("تعذّر جلب قائمة الطعام: ") + QString::fromUtf8(e.what());
    }
}

QCoro::Task<> OrdersController::lookUpFine(AlertEvent event)
{
    QPointer<OrdersController> self(this);
    // Read before the wait, while the controller is known to exist.
    const QString restaurantId = m_restaurant ? m_restaurant->id : QString();
    try {
        auto fetching = m_reads.fines(restaurantId);
        const QList<RestaurantFine> fines = co_await std::move(fetching);
        event.fineMinor = fineForOrder(event.order.number, fines);
    } catch (const std::exception& e) {
        // Announced without a fine.
        if (self)
            qDebug().noquote() << kOrdersLogTag << QStringLiteral("تعذّر جلب الغرامات: ") + QString::fromUtf8(e.what());
    }
    if (!self || m_disposed)
        co_return;
    // Matched by kind and order id, since the list may have been pruned or extended during the
    // wait.
    for (AlertEvent& kept : m_events) {
        if (kept.kind == event.kind && kept.order.id == event.order.id)
            kept.fineMinor = event.fineMinor;
    }
    emit eventRaised(event);
    notify();
}

// Sends one request for an order and returns whether it succeeded. The order is busy meanwhile,
// and a second action on it returns false without sending anything; other orders are not blocked.
QCoro::Task<bool> OrdersController::runAction(QString orderId, Request request)
{
    if (m_busy.contains(orderId))
        co_return false;
    QPointer<OrdersController> self(this);
    // Marked before the first wait, so a second press finds the mark.
    m_busy.insert(orderId);
    m_error = OrdersError::none;
    notify();

    bool ok = false;
    OrdersError failure = OrdersError::none;
    try {
        auto running = request();
        co_await std::move(running);
        ok = true;
    } catch (const ApiException& e) {
        qDebug().noquote() << kOrdersLogTag
                           << QStringLiteral("رفض الخادم الإجراء على الطلب %1: ").arg(orderId) + describe(e);
        // Kept in a local because the refresh below can overwrite m_error.
        failure = ordersErrorFor(e);
    } catch (const std::exception& e) {
        qDebug().noquote() << kOrdersLogTag
                           << QStringLiteral("فشل الإجراء على الطلب %1: %2").arg(orderId, QString::fromUtf8(e.what()));
        failure = OrdersError::generic;
    }
    if (!self)
        co_return ok;
    // Released before the refresh: settlePendingAccepts() skips busy orders, so an accept with a
    // lost answer would otherwise not settle in that poll.
    m_busy.remove(orderId);
    m_error = failure;
    // Read before the refresh, which may remove the entry.
    const bool acceptAwaitsPoll = !ok && m_pendingAccepts.contains(orderId);

    // The refresh clears the error when it succeeds; the screen must still say why the action failed.
    auto refreshing = refreshFromNow();
    co_await std::move(refreshing);
    if (!self)
        co_return ok;
    // An accept whose answer was lost but which the refresh shows taken did not fail.
    const std::optional<Order> now = acceptAwaitsPoll ? find(orderId) : std::nullopt;
    // Say the accept ends with status 0 and the refresh shows the order accepted: the poll removes
    // the entry and emits accepted, so no error is put back. `ok` stays false, which keeps
    // accept() from emitting the signal a second time.
    const bool takenAfterAll = now && now->status == OrderStatus::accepted && !m_pendingAccepts.contains(orderId);
    if (!ok && !takenAfterAll)
        m_error = failure;
    notify();
    co_return ok;
}

QCoro::Task<bool> OrdersController::accept(QString orderId, int prepMinutes)
{
    // Tested here as well as in runAction(), so that a press on a busy order leaves its pending
    // entry alone.
    if (m_busy.contains(orderId))
        co_return false;
    QPointer<OrdersController> self(this);
    // Remembered before asking: the platform may take the accept and its answer never arrive.
    const bool retry = m_pendingAccepts.contains(orderId);
    // `retry` is read before this line, because afterwards the id is present and an earlier lost
    // attempt could not be told from this one.
    m_pendingAccepts.add(orderId, clock().nowMs());
    Request request = [this, orderId, prepMinutes, retry] { return sendAccept(orderId, prepMinutes, retry); };
    auto running = runAction(orderId, std::move(request));
    const bool ok = co_await std::move(running);
    // Sent after runAction() has waited for its refresh, not as soon as the platform answers.
    if (ok && self && !m_disposed)
        emit accepted(orderId);
    co_return ok;
}

QCoro::Task<> OrdersController::sendAccept(QString orderId, int prepMinutes, bool retry)
{
    QPointer<OrdersController> self(this);
    try {
        auto sending = m_api.accept(orderId, prepMinutes);
        co_await std::move(sending);
    } catch (const ApiException& e) {
        // A refusal is a clear answer: nothing was accepted. A conflict after an earlier attempt
        // whose answer was lost may be that very attempt having been taken: the poll tells.
        const bool refused = e.status() >= 400 && e.status() < 500 && !(e.status() == 409 && retry);
        if (self && refused)
            m_pendingAccepts.remove(orderId);
        // Passed on so that runAction() can turn it into the error shown.
        throw;
    }
    // Any answer of success, even one that cannot be read, means the order was accepted.
    if (self)
        m_pendingAccepts.remove(orderId);
}

QCoro::Task<bool> OrdersController::reject(QString orderId, RejectChoice choice)
{
    // The body is built now and copied into the request, so nothing refers to `choice` later.
    return runAction(orderId,
                     [this, orderId, body = choice.toBody()] { return discardAnswer(m_api.reject(orderId, body)); });
}

QCoro::Task<bool> OrdersController::markReady(QString orderId)
{
    // The returned value is dropped; the refresh in runAction() is what brings the new status to
    // the board.
    return runAction(orderId, [this, orderId] { return discardAnswer(m_api.ready(orderId)); });
}

QCoro::Task<bool> OrdersController::complete(QString orderId)
{
    return runAction(orderId, [this, orderId] { return m_api.complete(orderId); });
}

QCoro::Task<bool> OrdersController::ownOut(QString orderId)
{
    return runAction(orderId, [this, orderId] { return m_api.ownOut(orderId); });
}

QCoro::Task<bool> OrdersController::ownDelivered(QString orderId)
{
    return runAction(orderId, [this, orderId] { return m_api.ownDelivered(orderId); });
}

QCoro::Task<bool> OrdersController::retryDispatch(QString orderId)
{
    return runAction(orderId, [this, orderId] { return discardAnswer(m_api.dispatch(orderId)); });
}

QCoro::Task<bool> OrdersController::extendPrep(QString orderId, int minutes)
{
    return runAction(orderId, [this, orderId, minutes] { return discardAnswer(m_api.extendPrep(orderId, minutes)); });
}

QCoro::Task<bool> OrdersController::adjustLine(QString orderId, AdjustChoice choice)
{
    return runAction(orderId,
                     [this, orderId, body = choice.toBody()] { return discardAnswer(m_api.adjust(orderId, body)); });
}

// Goes past runAction(): the order is not marked busy, and a refusal is logged and returned as
// false without setting m_error.
QCoro::Task<bool> OrdersController::answerOwnDelivery(AlertEvent event, bool yes)
{
    QPointer<OrdersController> self(this);
    bool ok = false;
    try {
        auto sending = m_api.ownDeliveryAnswer(event.order.id, yes);
        co_await std::move(sending);
        ok = true;
    } catch (const ApiException& e) {
        qDebug().noquote() << kOrdersLogTag
                           << QStringLiteral("رفض الخادم الإجراء على الطلب %1: ").arg(event.order.id) + describe(e);
    }
    if (!self)
        co_return ok;
    // The question leaves the events after a refusal too. It is matched by kind and order, so
    // other events of the same order stay.
    m_events.removeIf([&event](const AlertEvent& kept) {
        return kept.kind == AlertEventKind::ownDeliveryAsk && kept.order.id == event.order.id;
    });
    notify();
    auto refreshing = refresh();
    co_await std::move(refreshing);
    co_return ok;
}

QCoro::Task<> OrdersController::complainAboutCustomer(QString orderId, QString reasonCode)
{
    // The task is handed on as it is, so a failure reaches the caller and does not touch the
    // board's error.
    return m_api.complainAboutCustomer(std::move(orderId), std::move(reasonCode));
}

QCoro::Task<QList<RestaurantFine>> OrdersController::fines()
{
    // Thrown inside the coroutine, so the caller meets it when awaiting the task, like a failed
    // request.
    if (!m_restaurant)
        throw std::runtime_error("the restaurant is not known yet");
    // Nothing of the controller is touched after the wait: it may be gone by then.
    auto fetching = m_reads.fines(m_restaurant->id);
    co_return co_await std::move(fetching);
}

void OrdersController::acknowledge(const QString& orderId)
{
    m_tracker.acknowledge(orderId);
    // The tracker has no signal of its own, so the screens learn of the change here.
    notify();
}

void OrdersController::acknowledgeAll()
{
    m_tracker.acknowledgeAll();
    notify();
}

void OrdersController::dismissEvent(const AlertEvent& event)
{
    m_events.removeAll(event);
    notify();
}

void OrdersController::clearError()
{
    m_error = OrdersError::none;
    notify();
}

void OrdersController::dispose()
{
    // Requests on their way are not cancelled. They end on their own, and refresh(), schedule()
    // and notify() do nothing from here on.
    m_disposed = true;
    if (m_timer)
        m_timer->stop();
}

void OrdersController::notify()
{
    if (!m_disposed)
        emit changed();
}

} // namespace velmora
