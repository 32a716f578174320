#pragma once

#include "velmora_restaurant/loyalty/domain/points_entry.h"
#include "velmora_restaurant/loyalty/domain/points_summary.h"
#include "velmora_restaurant/loyalty/domain/withdrawal_status.h"
#include "velmora_restaurant/loyalty/state/refreshing_notifier.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class ApiException;
class Clock;
class PointsApi;

// The commission points of one restaurant for its owner or manager: the balances and the history,
// loaded together, and for an owner the cash-withdrawal status; the three actions that use credited
// points (convert to commission balance, gift to a customer's phone, ask for a cash withdrawal), one
// at a time; and the rewards-acceptance settings, passed to the platform and back unchanged.
//
// Once held, the summary is never dropped: a failed quiet refresh changes nothing, a failed loud one
// only sets the error. A manager never asks for the withdrawal status; an owner whose withdrawal
// request fails simply has none (no error). Errors are codes: the platform's error code, or
// "NETWORK" when no answer came.
class PointsController : public RefreshingNotifier
{
    Q_OBJECT
    Q_DISABLE_COPY(PointsController)

public:
    // The code of an action asked for while another runs: nothing was sent.
    static inline const QString busyCode = QStringLiteral("BUSY");
    static inline const QString networkCode = QStringLiteral("NETWORK");

    // `api` and `clock` must outlive the controller. Nothing is asked before refresh(). `isOwner`
    // decides whether the withdrawal status is loaded.
    PointsController(PointsApi& api, QString restaurantId, bool isOwner, QObject* parent = nullptr);
    PointsController(PointsApi& api, QString restaurantId, bool isOwner, const Clock& clock, QObject* parent = nullptr);
    ~PointsController() override;

    const QString& restaurantId() const { return m_restaurantId; }
    bool isOwner() const { return m_isOwner; }
    const std::optional<PointsSummary>& summary() const { return m_summary; }
    const QList<PointsEntry>& history() const { return m_history; }
    const std::optional<WithdrawalStatus>& withdrawals() const { return m_withdrawals; }
    const std::optional<QString>& error() const { return m_error; }
    bool busy() const { return m_busy; }
    // The clock the references of this restaurant's actions are made from.
    const Clock& clock() const { return m_clock; }

    // Loads the summary and the history together, then (owners) the withdrawal status. Nothing
    // while a refresh runs or once disposed. The platform's refusals end as the error (a quiet
    // refresh keeps the error shown while data is held); any other failure (an answer of another
    // shape) is passed on once the flags are cleared.
    QCoro::Task<> refresh(bool quiet = false);

    // The actions: none once the platform took it, else the error code ("BUSY" at once, sending
    // nothing, while another action runs). A successful action is followed by a quiet refresh whose
    // failure does not change the result: the action happened. An answer to the action that cannot
    // be read is passed on, busy cleared.
    QCoro::Task<std::optional<QString>> redeem(qint64 amountMinor, QString reference);
    QCoro::Task<std::optional<QString>> gift(QString phone, qint64 amountMinor, QString reference);
    QCoro::Task<std::optional<QString>> requestWithdrawal(qint64 amountMinor, QString reference);

    // The rewards-acceptance account of the restaurant as the platform sends it, and its new
    // settings; failures reach the caller unchanged.
    QCoro::Task<QJsonObject> loadRewards();
    QCoro::Task<void> saveRewards(bool enabled, int maxPercent);

    // Notifies nobody any more; no refresh starts after it.
    void dispose();

    // "NETWORK" when no answer came, else the platform's code (or the client's own for an answer
    // without one).
    static QString errorCode(const ApiException& error);

private:
    enum class Action { redeem, gift, withdraw };
    struct ActionRequest
    {
        Action action{Action::redeem};
        QString phone;
        qint64 amountMinor{0};
        QString reference;
    };

    QCoro::Task<std::optional<QString>> run(ActionRequest request);
    // Starts the request of an action (not a coroutine: the API's own tasks take their values).
    QCoro::Task<> send(const ActionRequest& request);

    PointsApi& m_api;
    QString m_restaurantId;
    bool m_isOwner;
    const Clock& m_clock;
    std::optional<PointsSummary> m_summary;
    QList<PointsEntry> m_history;
    std::optional<WithdrawalStatus> m_withdrawals;
    std::optional<QString> m_error;
    bool m_busy{false};
};

} // namespace velmora
