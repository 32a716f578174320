#pragma once

#include "velmora_foundation/core/tasks/second_timer.h"
#include "velmora_restaurant/orders/domain/reject_choice.h"
#include "velmora_restaurant/tables/domain/board_entry.h"
#include "velmora_restaurant/tables/domain/table_board.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace velmora {

class TableOrdersApi;

// The live table board of one restaurant, polled every few seconds: the customers' QR orders that
// wait for acceptance (late from two minutes), the ready orders a waiter must carry, and the
// actions on them. At most one poll runs at a time: a refresh asked for meanwhile is dropped, not
// queued. A failed poll keeps the last board and is not shown. dispose() (or destruction) stops the
// timer; from then on nothing is stored and nothing notifies.
class TableBoardController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(TableBoardController)

public:
    static constexpr std::chrono::milliseconds defaultPollInterval{std::chrono::seconds(5)};
    // A pending order is late once it has waited this many minutes.
    static constexpr qint64 lateMinutes = 2;

    // The orders controller's answers to a customer's order: true when the platform took it.
    using AcceptAction = std::function<QCoro::Task<bool>(QString orderId, int prepMinutes)>;
    using RejectAction = std::function<QCoro::Task<bool>(QString orderId, RejectChoice choice)>;

    // `api` must outlive the controller. Nothing is sent before start().
    TableBoardController(TableOrdersApi& api, QString restaurantId, QObject* parent = nullptr);
    TableBoardController(TableOrdersApi& api, QString restaurantId, std::chrono::milliseconds pollInterval,
                         QObject* parent = nullptr);
    ~TableBoardController() override;

    void setAcceptAction(AcceptAction action) { m_accept = std::move(action); }
    void setRejectAction(RejectAction action) { m_reject = std::move(action); }
    // Both answers are set: the screens offer accept and reject.
    bool canRespond() const { return m_accept && m_reject; }

    // Polls at once (without waiting) and then on every tick of the poll interval.
    void start();
    // One poll. Returns at once while one runs or after dispose(). A failure of the platform keeps
    // the previous board; an answer of the wrong shape does the same and then fails the call.
    QCoro::Task<> refresh();

    const QString& restaurantId() const { return m_restaurantId; }
    // None until a poll succeeded.
    const std::optional<TableBoard>& board() const { return m_board; }
    // Until the first poll ended, well or not.
    bool loading() const { return m_loading; }
    bool polling() const { return m_polling; }
    bool disposed() const { return m_disposed; }

    // The customers' orders awaiting acceptance, longest waiting first (equal waits in board order).
    QList<BoardEntry> pending() const;
    // The ready orders that should alert this user, in board order: customers' orders and this
    // user's own staff orders, unless acknowledged; none when the restaurant wants no ready alerts.
    QList<BoardEntry> alerts() const;
    bool isAlerting(const BoardOrder& order) const;
    // The user confirmed a ready alert.
    void acknowledge(const QString& orderId);

    // Through the orders controller's answers, then a poll. False at once while that order's answer
    // runs or when an answer is not set.
    QCoro::Task<bool> accept(QString orderId, int prepMinutes);
    QCoro::Task<bool> reject(QString orderId, RejectChoice choice);
    // A staff order of a print-only kitchen is ready. False on a failure of the platform.
    QCoro::Task<bool> markReady(QString orderId);
    // A waiter ("WAITER") or bill ("BILL") request was dealt with. One already dealt with by someone
    // else counts as done. False at once while the same request runs.
    QCoro::Task<bool> handleRequest(QString tableId, QString kind);

    // The actions in flight: an order id while it is accepted or rejected, requestKey() while a
    // request is handled.
    const QSet<QString>& busyKeys() const { return m_busy; }
    bool isBusy(const QString& key) const { return m_busy.contains(key); }
    static QString requestKey(const QString& tableId, const QString& kind);

    void dispose();

signals:
    void changed();
    // A ready order that alerts this user appeared (once per poll, however many).
    void readyAlert();
    // A customer's order newly waits for acceptance (late false), or only orders newly late appeared
    // (late true). Once per poll.
    void pendingAlert(bool late);

private:
    void notify();
    void syncAlerts();
    // A ready order this user should carry (the board's notify flag aside).
    bool alertsUser(const BoardOrder& order, const std::optional<QString>& me) const;
    QCoro::Task<bool> respond(QString orderId, std::function<QCoro::Task<bool>()> action);

    TableOrdersApi& m_api;
    QString m_restaurantId;
    std::chrono::milliseconds m_interval;
    std::optional<TableBoard> m_board;
    bool m_loading{true};
    bool m_disposed{false};
    bool m_polling{false};
    SecondTimer m_timer;
    QSet<QString> m_acknowledged;
    QSet<QString> m_alerted;
    AcceptAction m_accept;
    RejectAction m_reject;
    QSet<QString> m_seenPending;
    QSet<QString> m_latePending;
    QSet<QString> m_busy;
};

} // namespace velmora
