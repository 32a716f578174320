/*
 * Drives the deletion of an account as a set of states held in optional members. Loading fetches a
 * preview and the blockers; starting obtains one of two challenges. One is answered with a typed
 * code, the other is polled by a timer until the server reports an outcome. Both paths meet in
 * apply(), which ends the attempt or raises a question about lost points that finalize() answers.
 * User actions share one busy flag, and views learn of changes through changed().
 */
#include "velmora_auth/state/account_deletion_controller.h"

#include "velmora_auth/data/auth_v2_api.h"
#include "velmora_auth/data/auth_v2_exception.h"
#include "velmora_auth/domain/auth_log_tag.h"
#include "velmora_foundation/core/tasks/launch_task.h"

#include <QPointer>
#include <QTimer>

#include <variant>

namespace velmora {

AccountDeletionController::AccountDeletionController(AuthV2Api& api, std::optional<QString> phone,
                                                     std::chrono::milliseconds pollSecond, QObject* parent)
    : QObject{parent}, m_api{api}, m_phone{std::move(phone)}, m_pollSecond{pollSecond}, m_pollTimer{new QTimer(this)}
{
    connect(m_pollTimer, &QTimer::timeout, this, &AccountDeletionController::poll);
    // The first changed() is emitted in here, before a caller can connect to it, so a view has to
    // read the state once after construction.
    load();
}

AccountDeletionController::~AccountDeletionController() = default;

void AccountDeletionController::notify()
{
    emit changed();
}

bool AccountDeletionController::isPolling() const
{
    return m_pollTimer->isActive();
}

// Gives the accepted amount, not a yes or no, so the server is told which loss was agreed to. An
// acknowledged loss of 250 gives 250; no tick or no loss gives nothing rather than 0.
std::optional<qint64> AccountDeletionController::acceptedLossMinor() const
{
    if (!m_acknowledged || m_acknowledgedLossMinor < 1)
        return std::nullopt;
    return m_acknowledgedLossMinor;
}

void AccountDeletionController::load()
{
    m_loading = true;
    notify();
    // Each load gets its own number. If loads 1 and 2 overlap, the answer to 1 is dropped even
    // when it comes last, and the loading flag waits for 2.
    launchTask(runLoad(++m_loadGeneration), kAuthLogTag, this);
}

QCoro::Task<> AccountDeletionController::runLoad(quint64 generation)
{
    // The controller can be destroyed while the call is awaited, so `self` must be checked after
    // each co_await before a member is touched.
    QPointer<AccountDeletionController> self(this);
    std::optional<DeletionPreviewInfo> info;
    QStringList blockers;
    try {
        auto call = m_api.deletionPreview();
        const QJsonObject answer = co_await std::move(call);
        if (!self)
            co_return;
        info = DeletionPreviewInfo::parse(answer, m_phone);
        blockers = previewBlockers(answer);
    } catch (...) {
    }
    if (!self || generation != m_loadGeneration)
        co_return;
    m_loading = false;
    if (info) {
        // A different loss than the one acknowledged must be acknowledged again.
        if (info->forfeitPointsMinor != m_preview.forfeitPointsMinor || info->forfeitPoints != m_preview.forfeitPoints)
            setAcknowledged(false);
        m_preview = *info;
        m_blockers = blockers;
    } else {
        // The previous preview and blockers stay in place when a reload fails.
        m_failure = Failure{};
    }
    notify();
}

void AccountDeletionController::setAcknowledged(bool on)
{
    m_acknowledged = on;
    // Remember the very amount the user saw when ticking the box.
    m_acknowledgedLossMinor = on && m_preview.hasPointsLoss() ? m_preview.forfeitPointsMinor : 0;
    notify();
}

void AccountDeletionController::start()
{
    run(Action::start, QString(), QString());
}

void AccountDeletionController::confirm(QString code)
{
    if (!m_codeChallenge)
        return;
    run(Action::confirm, std::move(code), QString());
}

void AccountDeletionController::finalize()
{
    if (!m_pointsQuestion)
        return;
    // The ticket comes from the question being answered, so it is copied into the task before
    // anything can reset that question.
    run(Action::finalize, QString(), m_pointsQuestion->ticket);
}

void AccountDeletionController::run(Action action, QString code, QString ticket)
{
    // Start, confirm and finalize all pass this gate, so a second press while a request is running
    // is dropped, not queued.
    if (m_busy)
        return;
    m_busy = true;
    m_failure.reset();
    notify();
    // The challenge id and the acceptance are fixed at this moment. Ticking or unticking during
    // the request does not alter what is sent.
    const QString challengeId = m_codeChallenge ? m_codeChallenge->challengeId : QString();
    launchTask(runAction(action, challengeId, std::move(code), std::move(ticket), acceptedLossMinor()), kAuthLogTag,
               this);
}

// Parameters are taken by value because the coroutine goes on after run() has returned and its
// locals are gone.
QCoro::Task<> AccountDeletionController::runAction(Action action, QString challengeId, QString code, QString ticket,
                                                   std::optional<qint64> acceptance)
{
    QPointer<AccountDeletionController> self(this);
    std::optional<Failure> failure;
    try {
        if (action == Action::start) {
            auto call = m_api.deletionStart();
            const VerifyChallenge challenge = co_await std::move(call);
            if (!self)
                co_return;
            if (const auto* reverse = std::get_if<ReverseChallenge>(&challenge)) {
                m_reverseChallenge = *reverse;
                // The server's interval is multiplied by the length of a second given to the
                // constructor: 3 with 1000 ms ticks every 3000 ms, and with 10 ms every 30 ms.
                m_pollTimer->start(int(reverse->pollInterval.count() * m_pollSecond.count()));
            } else {
                m_codeChallenge = std::get<EnterCodeChallenge>(challenge);
            }
        } else if (action == Action::confirm) {
            auto call = m_api.deletionConfirm(std::move(challengeId), std::move(code), acceptance);
            const QJsonObject answer = co_await std::move(call);
            if (!self)
                co_return;
            apply(answer);
        } else {
            auto call = m_api.deletionFinalize(std::move(ticket));
            const QJsonObject answer = co_await std::move(call);
            if (!self)
                co_return;
            apply(answer);
        }
    } catch (const AuthV2Exception& error) {
        failure = Failure{error.code()};
    } catch (...) {
        failure = Failure{};
    }
    if (!self)
        co_return;
    if (failure) {
        // The question's ticket ran out: the question goes with it.
        if (failure->code == u"TICKET_INVALID")
            m_pointsQuestion.reset();
        m_failure = std::move(failure);
    }
    m_busy = false;
    notify();
}

void AccountDeletionController::poll()
{
    if (m_reverseChallenge)
        launchTask(check(*m_reverseChallenge, acceptedLossMinor()), kAuthLogTag, this);
}

// Works on a copy of the challenge, since the member can be reset or replaced during the wait; the
// copy's request id is then compared with the current one.
QCoro::Task<> AccountDeletionController::check(ReverseChallenge challenge, std::optional<qint64> acceptance)
{
    QPointer<AccountDeletionController> self(this);
    try {
        auto call = m_api.deletionStatus(challenge, acceptance);
        const QJsonObject answer = co_await std::move(call);
        // An answer for a challenge given up meanwhile ("back", a new start) changes nothing.
        if (!self || !m_reverseChallenge || m_reverseChallenge->requestId != challenge.requestId)
            co_return;
        apply(answer);
        notify();
    } catch (...) {
        // The next tick asks again.
    }
}

// Emits nothing itself, so callers notify afterwards. An answer without an outcome returns before
// the timer is stopped, which keeps the polling going.
void AccountDeletionController::apply(const QJsonObject& answer)
{
    const std::optional<DeletionOutcome> outcome = parseDeletionOutcome(answer);
    if (!outcome)
        return;
    m_pollTimer->stop();
    m_codeChallenge.reset();
    m_reverseChallenge.reset();
    // Clearing must come before the switch, as confirmPointsLoss stores a new question that a
    // later reset would erase.
    m_pointsQuestion.reset();
    switch (outcome->result) {
    case DeletionResult::deleted:
        m_deleted = true;
        break;
    case DeletionResult::blocked:
        m_blockers = outcome->blockers;
        break;
    case DeletionResult::expired:
        m_expired = true;
        break;
    case DeletionResult::confirmPointsLoss:
        m_pointsQuestion = PointsLossQuestion::parse(answer);
        break;
    }
}

// Emptying the challenge also makes check() ignore a status answer still on its way. The preview,
// blockers and acknowledgement are kept.
void AccountDeletionController::restart()
{
    m_pollTimer->stop();
    m_codeChallenge.reset();
    m_reverseChallenge.reset();
    m_pointsQuestion.reset();
    m_expired = false;
    m_failure.reset();
    notify();
}

} // namespace velmora
