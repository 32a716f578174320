/*
 * Loads a restaurant's points data and runs actions on it, one action at a time. The three action
 * methods each pack an ActionRequest for run(), which sends it through send(), turns an
 * ApiException into a code and, after success, awaits a quiet refresh() before clearing m_busy.
 * refresh() asks for withdrawals only once summary and history are both in. m_busy guards actions
 * and the base class guards refreshes, so an action can start while a refresh runs. Both
 * coroutines check a QPointer after awaiting, before they touch members.
 */
#include "velmora_restaurant/loyalty/state/points_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/api/failure_log.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/settled.h"
#include "velmora_restaurant/loyalty/data/points_api.h"
#include "velmora_restaurant/loyalty/domain/loyalty_log_tag.h"

#include <QDebug>
#include <QPointer>

#include <exception>

namespace velmora {

PointsController::PointsController(PointsApi& api, QString restaurantId, bool isOwner, QObject* parent)
    : PointsController(api, std::move(restaurantId), isOwner, Clock::system(), parent)
{
}

PointsController::PointsController(PointsApi& api, QString restaurantId, bool isOwner, const Clock& clock,
                                   QObject* parent)
    : RefreshingNotifier{parent}, m_api{api}, m_restaurantId{std::move(restaurantId)}, m_isOwner{isOwner}, m_clock{
                                                                                                               clock}
{
}

PointsController::~PointsController()
{
    dispose();
}

QString PointsController::errorCode(const ApiException& error)
{
    // Status 0 stands for a call that got no answer, so its own code is replaced by NETWORK; a
    // refusal with status 409 keeps the code it came with.
    return error.status() == 0 ? networkCode : error.code();
}

QCoro::Task<> PointsController::refresh(bool quiet)
{
    if (!beginRefresh(quiet, m_summary.has_value()))
        co_return;
    const QPointer<PointsController> self(this);
    // Both asked at once; each awaited in its own try.
    auto summaryCall = m_api.summary(m_restaurantId);
    auto historyCall = m_api.history(m_restaurantId);
    Settled<PointsSummary> summary = co_await settle(std::move(summaryCall));
    Settled<QList<PointsEntry>> history = co_await settle(std::move(historyCall));
    // One failure is enough to keep both old values, so the summary and history held come from the
    // same refresh; when both fail, the summary's failure is the one reported.
    const std::exception_ptr failure = summary.failure ? summary.failure : history.failure;
    if (!self)
        co_return;
    std::exception_ptr passedOn;
    if (!failure) {
        m_summary = std::move(summary.value);
        m_history = std::move(*history.value);
        m_error.reset();
        if (m_isOwner) {
            std::optional<WithdrawalStatus> status;
            try {
                auto withdrawalsCall = m_api.withdrawals(m_restaurantId);
                status = co_await std::move(withdrawalsCall);
            } catch (const ApiException& error) {
                // The card goes away; the balances and history of this refresh still stand.
                qDebug().noquote() << kLoyaltyLogTag << "withdrawal status not loaded:" << error.status()
                                   << error.code();
            } catch (...) {
                // Held until endRefresh(), which rethrows it after the flags are cleared; the new
                // summary and history are already stored by then.
                passedOn = std::current_exception();
            }
            if (!self)
                co_return;
            // An empty status replaces the old one after either kind of failure, and
            // PointsActionFlow::maximumMinor() then gives 0 for a withdrawal.
            m_withdrawals = std::move(status);
        }
    } else if (const std::optional<ApiException> refusal =
                   loggedRefusal(kLoyaltyLogTag, "points not refreshed:", failure, passedOn)) {
        if (showsRefusal(quiet, m_summary.has_value()))
            m_error = errorCode(*refusal);
    }
    endRefresh(passedOn);
}

QCoro::Task<std::optional<QString>> PointsController::redeem(qint64 amountMinor, QString reference)
{
    return run(ActionRequest{Action::redeem, QString(), amountMinor, std::move(reference)});
}

QCoro::Task<std::optional<QString>> PointsController::gift(QString phone, qint64 amountMinor, QString reference)
{
    return run(ActionRequest{Action::gift, std::move(phone), amountMinor, std::move(reference)});
}

QCoro::Task<std::optional<QString>> PointsController::requestWithdrawal(qint64 amountMinor, QString reference)
{
    return run(ActionRequest{Action::withdraw, QString(), amountMinor, std::move(reference)});
}

QCoro::Task<> PointsController::send(const ActionRequest& request)
{
    switch (request.action) {
    case Action::redeem:
        return m_api.redeem(m_restaurantId, request.amountMinor, request.reference);
    case Action::gift:
        return m_api.gift(m_restaurantId, request.phone, request.amountMinor, request.reference);
    case Action::withdraw:
        break;
    }
    return m_api.requestWithdrawal(m_restaurantId, request.amountMinor, request.reference);
}

QCoro::Task<std::optional<QString>> PointsController::run(ActionRequest request)
{
    if (m_busy)
        co_return busyCode;
    const QPointer<PointsController> self(this);
    m_busy = true;
    notify();
    std::optional<QString> code;
    std::exception_ptr passedOn;
    bool sent = false;
    try {
        // The request lives in this coroutine's frame, so the reference send() takes stays valid
        // across the await.
        auto call = send(request);
        co_await std::move(call);
        sent = true;
    } catch (const ApiException& error) {
        qDebug().noquote() << kLoyaltyLogTag << "points action refused:" << error.status() << error.code();
        // errorCode() is static, so this works even when the controller was deleted during the
        // await; the check for that comes after the handlers.
        code = errorCode(error);
    } catch (...) {
        logFailure(kLoyaltyLogTag, "points action answer unreadable:", std::current_exception());
        passedOn = std::current_exception();
    }
    if (!self) {
        // The caller still learns how the action ended though the controller is gone; no member is
        // touched.
        if (passedOn)
            std::rethrow_exception(passedOn);
        co_return code;
    }
    if (sent) {
        // The action is stored whatever this refresh meets: its failure is only logged.
        try {
            // m_busy is still set here, so an action asked for during this refresh gets BUSY
            // rather than running against balances not yet reloaded.
            auto refreshing = refresh(true);
            co_await std::move(refreshing);
        } catch (...) {
            logFailure(kLoyaltyLogTag, "points not refreshed after an action:", std::current_exception());
        }
        if (!self)
            co_return code;
    }
    m_busy = false;
    notify();
    if (passedOn)
        std::rethrow_exception(passedOn);
    co_return code;
}

QCoro::Task<QJsonObject> PointsController::loadRewards()
{
    // Uses neither m_busy nor the refresh flags, so it can run beside an action.
    return m_api.rewards(m_restaurantId);
}

QCoro::Task<void> PointsController::saveRewards(bool enabled, int maxPercent)
{
    return m_api.setRewards(m_restaurantId, enabled, maxPercent);
}

void PointsController::dispose()
{
    stopNotifying();
}

} // namespace velmora
