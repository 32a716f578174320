#include "velmora_auth/state/reverse_verify_controller.h"

#include "velmora_auth/data/auth_v2_api.h"
#include "velmora_auth/data/auth_v2_exception.h"
#include "velmora_auth/domain/auth_log_tag.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"

#include <QPointer>
#include <QTimer>

#include <variant>

namespace velmora {

ReverseVerifyController::ReverseVerifyController(ReverseChallenge challenge, AuthV2Api& api, RenewRoute renewRoute,
                                                 ReverseVerifyTiming timing, QObject* parent)
    : QObject{parent}, m_api{api}, m_renewRoute{renewRoute}, m_timing{timing}, m_challenge{std::move(challenge)},
      m_expiryTimer{new QTimer(this)}, m_pollTimer{new QTimer(this)}
{
    m_started = now();
    // Read from the clock at every tick, so a late or missed tick never leaves the expiry behind.
    m_expiryTimer->setInterval(m_timing.tick);
    connect(m_expiryTimer, &QTimer::timeout, this, &ReverseVerifyController::checkExpiry);
    m_expiryTimer->start();
    connect(m_pollTimer, &QTimer::timeout, this, &ReverseVerifyController::poll);
    startPolling();
}

ReverseVerifyController::~ReverseVerifyController() = default;

QDateTime ReverseVerifyController::now() const
{
    return (m_timing.clock ? *m_timing.clock : Clock::system()).now();
}

bool ReverseVerifyController::isPolling() const
{
    return m_pollTimer->isActive();
}

int ReverseVerifyController::secondsLeft() const
{
    return velmora::secondsLeft(m_challenge.expiresAt, now());
}

bool ReverseVerifyController::isManualHelpDue() const
{
    return m_started.msecsTo(now()) >= qint64(std::chrono::milliseconds(m_challenge.manualAfter).count());
}

void ReverseVerifyController::startPolling()
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(m_challenge.pollInterval).count();
    m_pollTimer->setInterval(std::chrono::milliseconds(m_timing.pollSecond * seconds));
    m_pollTimer->start();
}

void ReverseVerifyController::stop(VerifyState state)
{
    m_pollTimer->stop();
    m_state = state;
    emit changed();
}

void ReverseVerifyController::checkExpiry()
{
    if (m_state == VerifyState::pending && secondsLeft() == 0)
        stop(VerifyState::expired);
}

void ReverseVerifyController::poll()
{
    launchTask(check(m_challenge, m_renewals), kAuthLogTag + QStringLiteral(" reverse-SMS poll"), this);
}

void ReverseVerifyController::cancel()
{
    // Queued, so that a host may delete the controller in its slot: the call that asked for it
    // has returned by then. Nothing is emitted when the controller is gone first.
    QMetaObject::invokeMethod(
        this, [this] { emit cancelRequested(); }, Qt::QueuedConnection);
}

void ReverseVerifyController::switchOperator(Operator op)
{
    m_failure.reset();
    emit changed();
    launchTask(runSwitch(m_challenge, op, m_renewals), kAuthLogTag + QStringLiteral(" operator switch"), this);
}

void ReverseVerifyController::renew()
{
    if (m_renewing)
        return;
    m_renewing = true;
    m_failure.reset();
    emit changed();
    launchTask(runRenewal(m_challenge.phone), kAuthLogTag + QStringLiteral(" reverse-SMS renewal"), this);
}

QCoro::Task<> ReverseVerifyController::check(ReverseChallenge challenge, int renewals)
{
    QPointer<ReverseVerifyController> self(this);
    if (m_state != VerifyState::pending)
        co_return;
    std::optional<VerifyStatus> answer;
    std::optional<QString> refusal;
    try {
        QCoro::Task<VerifyStatus> request = m_api.status(std::move(challenge));
        answer = co_await std::move(request);
    } catch (const AuthV2Exception& e) {
        // A refusal is shown and polling goes on; no connection is simply tried again next time.
        if (!e.isNetwork())
            refusal = e.code();
    } catch (...) {
    }
    // Only a pending verification moves; verified and locked are final, and an answer that
    // overlapped a stop, a consumed challenge or a renewal changes nothing.
    if (!self || m_state != VerifyState::pending || m_consumed || renewals != m_renewals)
        co_return;
    if (refusal) {
        m_failure = Failure{Failure::Kind::refused, *refusal, false};
        emit changed();
        co_return;
    }
    if (!answer)
        co_return;

    switch (answer->state) {
    case VerifyState::locked:
    case VerifyState::expired:
        stop(answer->state);
        break;
    case VerifyState::consumed:
        m_consumed = true;
        m_pollTimer->stop();
        cancel();
        break;
    case VerifyState::verified:
        stop(VerifyState::verified);
        if (!self || m_verifiedOnce || !answer->session)
            break;
        m_verifiedOnce = true;
        emit verified(*answer->session);
        break;
    case VerifyState::pending:
        m_lastMismatch = answer->lastMismatch;
        emit changed();
        break;
    }
}

QCoro::Task<> ReverseVerifyController::runSwitch(ReverseChallenge challenge, Operator op, int renewals)
{
    QPointer<ReverseVerifyController> self(this);
    std::optional<ReverseChallenge> next;
    std::optional<QString> refusal;
    try {
        QCoro::Task<ReverseChallenge> request = m_api.switchTo(std::move(challenge), op);
        next = co_await std::move(request);
    } catch (const AuthV2Exception& e) {
        refusal = e.code();
    }
    if (!self || renewals != m_renewals)
        co_return;
    if (refusal) {
        m_failure = Failure{Failure::Kind::refused, *refusal, false};
    } else {
        // Same state, start time and poll timer: the next polls simply use the new challenge.
        m_challenge = std::move(*next);
        m_lastMismatch.reset();
    }
    emit changed();
}

QCoro::Task<> ReverseVerifyController::runRenewal(QString phone)
{
    QPointer<ReverseVerifyController> self(this);
    std::optional<VerifyChallenge> answer;
    std::optional<Failure> failure;
    try {
        QCoro::Task<VerifyChallenge> request = m_renewRoute == RenewRoute::phoneChange
                                                   ? m_api.phoneStart(std::move(phone))
                                                   : m_api.start(std::move(phone));
        answer = co_await std::move(request);
    } catch (const AuthV2Exception& e) {
        failure = Failure{Failure::Kind::renewal, e.code(), e.isNetwork()};
    } catch (...) {
        failure = Failure{Failure::Kind::generic, QString(), false};
    }
    if (!self)
        co_return;
    m_renewing = false;
    if (failure) {
        m_failure = std::move(failure);
    } else if (const auto* renewed = std::get_if<ReverseChallenge>(&*answer)) {
        m_pollTimer->stop();
        ++m_renewals;
        m_challenge = *renewed;
        m_started = now();
        m_state = VerifyState::pending;
        m_lastMismatch.reset();
        startPolling();
    } else {
        // A typed code cannot be run here: the host goes back to where the number was entered.
        cancel();
    }
    emit changed();
}

} // namespace velmora
