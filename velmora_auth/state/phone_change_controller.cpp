/*
 * Proves a phone number and hands the resulting session to the owner. start() obtains either a
 * typed-code challenge, answered through confirm(), or a reverse-SMS challenge, run by a child
 * ReverseVerifyController. Both routes end in finish(), which calls the owner's callback before
 * recording the number as confirmed. The requests are bracketed by beginRun() and endRun(), which
 * keep the busy flag and the failure; the reverse route reports its failure itself.
 */
#include "velmora_auth/state/phone_change_controller.h"

#include "velmora_auth/data/auth_v2_api.h"
#include "velmora_auth/data/auth_v2_exception.h"
#include "velmora_auth/domain/auth_log_tag.h"
#include "velmora_foundation/core/tasks/launch_task.h"

#include <QJsonValue>

#include <variant>

namespace velmora {

PhoneChangeController::PhoneChangeController(AuthV2Api& api, SessionCallback onConfirmed,
                                             ReverseVerifyTiming reverseTiming, QObject* parent)
    : QObject{parent}, m_api{api}, m_onConfirmed{std::move(onConfirmed)}, m_reverseTiming{reverseTiming}
{
}

PhoneChangeController::~PhoneChangeController() = default;

void PhoneChangeController::start(QString phone)
{
    if (m_busy)
        return;
    // Copied before the move below; finish() falls back on it when the session names no phone.
    m_startedPhone = phone;
    beginRun();
    launchTask(runStart(std::move(phone)), kAuthLogTag + QStringLiteral(" phone start"), this);
}

void PhoneChangeController::confirm(QString code)
{
    if (m_busy || !m_codeChallenge)
        return;
    beginRun();
    launchTask(runConfirm(m_codeChallenge->challengeId, std::move(code)),
               kAuthLogTag + QStringLiteral(" phone confirm"), this);
}

void PhoneChangeController::restart()
{
    // The failure is left alone on purpose of order: runReverseVerified() sets it just before
    // calling this.
    setReverseChallenge(std::nullopt);
    m_codeChallenge.reset();
    emit changed();
}

void PhoneChangeController::setReverseChallenge(std::optional<ReverseChallenge> challenge)
{
    if (m_reverseFlow) {
        // The flow may be the sender of what brought us here: it goes from the event loop.
        m_reverseFlow->disconnect(this);
        m_reverseFlow->deleteLater();
        // Nulled at once, since the object itself lives on until the event loop deletes it.
        m_reverseFlow = nullptr;
    }
    if (!challenge)
        return;
    m_reverseFlow = new ReverseVerifyController(
        std::move(*challenge), m_api, ReverseVerifyController::RenewRoute::phoneChange, m_reverseTiming, this);
    connect(m_reverseFlow, &ReverseVerifyController::verified, this, &PhoneChangeController::reverseVerified);
    connect(m_reverseFlow, &ReverseVerifyController::cancelRequested, this, &PhoneChangeController::restart);
}

void PhoneChangeController::beginRun()
{
    m_busy = true;
    m_failure.reset();
    emit changed();
}

void PhoneChangeController::endRun(std::optional<Failure> failure)
{
    // Without a failure there is nothing to clear, as beginRun() has already done so.
    if (failure)
        m_failure = std::move(failure);
    m_busy = false;
    emit changed();
}

QCoro::Task<> PhoneChangeController::runStart(QString phone)
{
    QPointer<PhoneChangeController> self(this);
    std::optional<VerifyChallenge> answer;
    std::optional<Failure> failure;
    try {
        QCoro::Task<VerifyChallenge> request = m_api.phoneStart(std::move(phone));
        answer = co_await std::move(request);
    } catch (const AuthV2Exception& e) {
        failure = Failure{e.isNetwork(), e.code()};
    } catch (...) {
        // Anything but an AuthV2Exception carries no server code, so the failure stays at its
        // defaults.
        failure = Failure{};
    }
    if (!self)
        co_return;
    // After a failed request the earlier challenge, if there is one, stays usable.
    if (answer) {
        // Each branch drops the other kind, so at most one challenge is pending.
        if (auto* reverse = std::get_if<ReverseChallenge>(&*answer)) {
            m_codeChallenge.reset();
            setReverseChallenge(std::move(*reverse));
        } else {
            setReverseChallenge(std::nullopt);
            m_codeChallenge = std::get<EnterCodeChallenge>(std::move(*answer));
        }
    }
    endRun(std::move(failure));
}

QCoro::Task<> PhoneChangeController::runConfirm(QString challengeId, QString code)
{
    QPointer<PhoneChangeController> self(this);
    std::optional<Failure> failure;
    try {
        QCoro::Task<QJsonObject> request = m_api.phoneConfirm(std::move(challengeId), std::move(code));
        QJsonObject session = co_await std::move(request);
        // The owner may have closed the flow during the request; the session is then not handed
        // over.
        if (!self)
            co_return;
        // Awaited inside the try, so an error from the owner's callback counts as a failed
        // confirmation and the code challenge remains for another attempt.
        QCoro::Task<> done = finish(std::move(session));
        co_await std::move(done);
    } catch (const AuthV2Exception& e) {
        failure = Failure{e.isNetwork(), e.code()};
    } catch (...) {
        failure = Failure{};
    }
    // Tested again, because the callback run by finish() may have discarded the controller.
    if (self)
        endRun(std::move(failure));
}

void PhoneChangeController::reverseVerified(const QJsonObject& session)
{
    // The task takes the session by value, since the signal's reference need not last beyond this
    // call.
    launchTask(runReverseVerified(session), kAuthLogTag + QStringLiteral(" phone reverse"), this);
}

QCoro::Task<> PhoneChangeController::runReverseVerified(QJsonObject session)
{
    QPointer<PhoneChangeController> self(this);
    bool failed = false;
    try {
        QCoro::Task<> done = finish(std::move(session));
        co_await std::move(done);
    } catch (...) {
        failed = true;
    }
    // The owner could not take the session: back to the number, with the error, so the user can
    // try again rather than stay on a confirmation that did not happen.
    if (failed && self) {
        // Set before restart(), whose notification then shows the error together with the cleared
        // challenge.
        m_failure = Failure{};
        restart();
    }
}

QCoro::Task<> PhoneChangeController::finish(QJsonObject session)
{
    QPointer<PhoneChangeController> self(this);
    // A copy: the owner may discard the controller, and with it the callback, while it runs.
    SessionCallback onConfirmed = m_onConfirmed;
    // An empty callback is allowed; the number is then confirmed without handing the session on.
    if (onConfirmed) {
        QCoro::Task<> handed = onConfirmed(session);
        co_await std::move(handed);
    }
    if (!self)
        co_return;
    QString phone = m_startedPhone;
    const QJsonValue user = session.value(QStringLiteral("user"));
    if (user.isObject()) {
        const QJsonValue confirmed = user.toObject().value(QStringLiteral("phone"));
        // The server's spelling wins: if "0170 1234567" was typed and the session says
        // "+491701234567", the latter is kept.
        if (confirmed.isString())
            phone = confirmed.toString();
    }
    // Reached only when the callback did not throw, so a confirmed number means the owner took the
    // session.
    m_confirmedPhone = phone;
    m_codeChallenge.reset();
    setReverseChallenge(std::nullopt);
    // On the typed-code route busy is still on here; endRun() follows with a second notification.
    emit changed();
}

} // namespace velmora
