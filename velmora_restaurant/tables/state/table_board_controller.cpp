/*
 * Polls the live table board, keeps the last good answer and works out from it which orders need
 * attention. The timer, start() and the staff actions all lead to refresh(), which stores a
 * changed board and then lets syncAlerts() compare it with the sets of order ids already
 * announced, so that one order is not announced at each poll. Actions mark their order or request
 * in m_busy while they run, which stops a second tap. A coroutine here can outlive the controller,
 * so each checks a QPointer after waiting before it touches a member.
 */
#include "velmora_restaurant/tables/state/table_board_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/tables/data/table_orders_api.h"
#include "velmora_restaurant/tables/domain/tables_log_tag.h"

#include <QPointer>

#include <algorithm>
#include <exception>

namespace velmora {

TableBoardController::TableBoardController(TableOrdersApi& api, QString restaurantId, QObject* parent)
    : TableBoardController(api, std::move(restaurantId), defaultPollInterval, parent)
{
}

TableBoardController::TableBoardController(TableOrdersApi& api, QString restaurantId,
                                           std::chrono::milliseconds pollInterval, QObject* parent)
    : QObject(parent), m_api(api), m_restaurantId(std::move(restaurantId)), m_interval(pollInterval)
{
    // A tick that falls into a slow poll is dropped by m_polling in refresh(), not queued.
    connect(&m_timer, &SecondTimer::timeout, this, [this] { launchTask(refresh(), kTablesLogTag, this); });
}

TableBoardController::~TableBoardController()
{
    dispose();
}

void TableBoardController::notify()
{
    if (!m_disposed)
        emit changed();
}

void TableBoardController::start()
{
    if (m_disposed)
        return;
    // The first poll runs at once; the timer alone would leave the board empty for a whole
    // interval.
    launchTask(refresh(), kTablesLogTag, this);
    m_timer.setInterval(m_interval);
    m_timer.start();
}

void TableBoardController::dispose()
{
    if (m_disposed)
        return;
    // A poll already under way still resumes after this, but the flag keeps it from storing its
    // board and from emitting changed().
    m_disposed = true;
    m_timer.stop();
}

QCoro::Task<> TableBoardController::refresh()
{
    if (m_polling || m_disposed)
        co_return;
    m_polling = true;
    QPointer<TableBoardController> self(this);
    std::optional<TableBoard> fresh;
    std::exception_ptr unreadable;
    try {
        fresh = co_await m_api.tableBoard(m_restaurantId);
    } catch (const ApiException& e) {
        // The last board stays; the next tick tries again.
        qDebug().noquote() << kTablesLogTag << QStringLiteral("board poll failed:") << e.toString();
    } catch (...) {
        // Kept for later and not thrown on from here: leaving now would skip the reset of
        // m_polling, and each later poll would then return at once.
        unreadable = std::current_exception();
    }
    if (!self)
        co_return;
    // An answer that changes nothing shown tells no one: the board and the bars are not redrawn.
    // A failure is told (the caller hears of it).
    const bool changes = m_loading || !fresh || m_board != fresh;
    if (fresh && !m_disposed && m_board != fresh) {
        // The board must be in place before syncAlerts(), which reads it through alerts() and
        // pending(). The move also empties fresh, so the comparison with the old board is made
        // before it.
        m_board = std::move(fresh);
        syncAlerts();
    }
    m_polling = false;
    m_loading = false;
    if (changes)
        notify();
    if (unreadable)
        std::rethrow_exception(unreadable);
}

QList<BoardEntry> TableBoardController::pending() const
{
    QList<BoardEntry> entries;
    if (!m_board)
        return entries;
    for (const BoardTable& table : m_board->tables) {
        for (const BoardOrder& order : table.orders) {
            if (order.awaitingAccept())
                entries.append({order, table});
        }
    }
    // The longest wait comes first, and equal waits keep the board's order: 3, 12 and 12 minutes
    // become 12, 12 and 3.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const BoardEntry& a, const BoardEntry& b) { return a.order.minutes > b.order.minutes; });
    return entries;
}

QList<BoardEntry> TableBoardController::alerts() const
{
    QList<BoardEntry> entries;
    if (!m_board || !m_board->notifyWaiters)
        return entries;
    const std::optional<QString> me = m_api.currentUserId();
    for (const BoardTable& table : m_board->tables) {
        for (const BoardOrder& order : table.orders) {
            if (alertsUser(order, me))
                entries.append({order, table});
        }
    }
    return entries;
}

bool TableBoardController::alertsUser(const BoardOrder& order, const std::optional<QString>& me) const
{
    if (order.status != u"READY" || m_acknowledged.contains(order.orderId))
        return false;
    // A guest's order alerts each user, a staff order only the one who placed it. Without a known
    // user, only guests' orders alert.
    return order.origin.fromCustomer || (me && order.placedById == *me);
}

bool TableBoardController::isAlerting(const BoardOrder& order) const
{
    return m_board && m_board->notifyWaiters && alertsUser(order, m_api.currentUserId());
}

void TableBoardController::acknowledge(const QString& orderId)
{
    // Kept in this controller only; the platform is not told. The order drops out of alerts() at
    // once, before the next poll.
    m_acknowledged.insert(orderId);
    notify();
}

// Needs m_board to be set; refresh() calls it right after storing a board that differs from the
// last.
void TableBoardController::syncAlerts()
{
    QSet<QString> ready;
    for (const BoardTable& table : m_board->tables) {
        for (const BoardOrder& order : table.orders) {
            if (order.status == u"READY")
                ready.insert(order.orderId);
        }
    }
    // An order that left the ready state forgets its acknowledgement and its alert.
    m_acknowledged.intersect(ready);
    // Dropping ids that are no longer ready also lets an order that becomes ready a second time
    // alert again.
    m_alerted.intersect(ready);
    bool newAlert = false;
    for (const BoardEntry& entry : alerts()) {
        if (!m_alerted.contains(entry.order.orderId)) {
            m_alerted.insert(entry.order.orderId);
            newAlert = true;
        }
    }
    // One signal for the whole poll: two orders that become ready together give a single alert.
    if (newAlert)
        emit readyAlert();

    const QList<BoardEntry> waiting = pending();
    QSet<QString> waitingIds;
    for (const BoardEntry& entry : waiting)
        waitingIds.insert(entry.order.orderId);
    m_seenPending.intersect(waitingIds);
    m_latePending.intersect(waitingIds);
    bool newPending = false;
    bool newlyLate = false;
    for (const BoardEntry& entry : waiting) {
        const QString& id = entry.order.orderId;
        if (!m_seenPending.contains(id)) {
            m_seenPending.insert(id);
            newPending = true;
        }
        // The minutes stay over the limit at each later poll, so the set makes lateness count once
        // for an order.
        if (entry.order.minutes >= lateMinutes && !m_latePending.contains(id)) {
            m_latePending.insert(id);
            newlyLate = true;
        }
    }
    // The argument is true only when lateness is the sole news. An order first seen when already
    // late sets both flags and is announced as new, with false.
    if (newPending || newlyLate)
        emit pendingAlert(newlyLate && !newPending);
}

QCoro::Task<bool> TableBoardController::accept(QString orderId, int prepMinutes)
{
    if (!canRespond() || m_busy.contains(orderId))
        co_return false;
    // The callback is copied, so the action does not depend on the controller's member while it
    // runs.
    const AcceptAction answer = m_accept;
    std::function<QCoro::Task<bool>()> action = [answer, orderId, prepMinutes] { return answer(orderId, prepMinutes); };
    // respond() takes the action by value, so the callback and its captures live in that coroutine
    // until the answer is in.
    auto run = respond(orderId, std::move(action));
    co_return co_await std::move(run);
}

QCoro::Task<bool> TableBoardController::reject(QString orderId, RejectChoice choice)
{
    if (!canRespond() || m_busy.contains(orderId))
        co_return false;
    const RejectAction answer = m_reject;
    std::function<QCoro::Task<bool>()> action = [answer, orderId, choice] { return answer(orderId, choice); };
    auto run = respond(orderId, std::move(action));
    co_return co_await std::move(run);
}

QCoro::Task<bool> TableBoardController::respond(QString orderId, std::function<QCoro::Task<bool>()> action)
{
    QPointer<TableBoardController> self(this);
    // The mark stays until the poll below has ended, so the order does not become tappable again
    // between the answer and that poll.
    m_busy.insert(orderId);
    notify();
    bool result = false;
    std::exception_ptr failure;
    try {
        auto answer = action();
        result = co_await std::move(answer);
        if (self) {
            auto poll = refresh();
            co_await std::move(poll);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after a failure too, so an exception cannot leave the order marked as busy; it is
    // thrown on only after this cleanup.
    if (self) {
        m_busy.remove(orderId);
        notify();
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

QCoro::Task<bool> TableBoardController::markReady(QString orderId)
{
    QPointer<TableBoardController> self(this);
    try {
        co_await m_api.markTableReady(m_restaurantId, orderId);
    } catch (const ApiException&) {
        // A refusal by the platform is reported as false and the board is not read again; other
        // exceptions go on to the caller.
        co_return false;
    }
    if (self) {
        auto poll = refresh();
        co_await std::move(poll);
    }
    co_return true;
}

QString TableBoardController::requestKey(const QString& tableId, const QString& kind)
{
    // The prefix sets these keys apart from the order ids that share m_busy: table "t7" with kind
    // "bill" gives "req-t7-bill". One table can thus have requests of two kinds handled at the
    // same time.
    return QStringLiteral("req-") + tableId + QLatin1Char('-') + kind;
}

QCoro::Task<bool> TableBoardController::handleRequest(QString tableId, QString kind)
{
    const QString key = requestKey(tableId, kind);
    if (m_busy.contains(key))
        co_return false;
    QPointer<TableBoardController> self(this);
    m_busy.insert(key);
    notify();
    bool result = false;
    std::exception_ptr failure;
    try {
        co_await m_api.handleTableRequest(m_restaurantId, tableId, kind);
        result = true;
    } catch (const ApiException& e) {
        // Somebody else dealt with it already: done all the same.
        result = e.code() == u"REQUEST_NOT_FOUND";
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return result;
    // Unlike in respond(), the mark goes before the poll.
    m_busy.remove(key);
    notify();
    // The board is read again after a failure as well, since the request may have changed
    // meanwhile; the kept exception follows afterwards.
    auto poll = refresh();
    co_await std::move(poll);
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

} // namespace velmora
