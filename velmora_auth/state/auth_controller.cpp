/*
 * Runs sign-in as coroutines over the API and announces each outcome with changed(). A sign-in
 * action checks its input, calls beginAction() and hands an inner task to runAction(), which turns
 * whatever the task throws into the error state and switches busy off. Reverse SMS leaves that
 * path: a child ReverseVerifyController reports back by signal and the session is adopted in
 * adoptV2Session(). The m_identity and m_methodsGeneration counters let a late answer recognise
 * that it no longer applies. Because the controller may be destroyed while a task is suspended,
 * tasks take a QPointer first and test it before touching members again.
 */
#include "velmora_auth/state/auth_controller.h"

#include "velmora_auth/data/auth_api.h"
#include "velmora_auth/data/auth_v2_api.h"
#include "velmora_auth/data/auth_v2_exception.h"
#include "velmora_auth/data/device_id_holder.h"
#include "velmora_auth/domain/auth_log_tag.h"
#include "velmora_auth/state/account_deletion_controller.h"
#include "velmora_auth/state/phone_change_controller.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"

#include <QRegularExpression>

#include <variant>

namespace velmora {

namespace {

// 6 to 32 characters of an optional leading "+", digits and blanks. [0-9] rather than \d: the
// server knows only ASCII digits. Anchored as a whole, so a trailing line break is refused too.
bool isPlausiblePhone(const QString& trimmed)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("\\+?[0-9 ]+")));
    // The length counts the plus sign and inner blanks: "12345" is refused with 5 characters,
    // "+12345" passes with 6. The caller must have trimmed the text.
    return trimmed.size() >= 6 && trimmed.size() <= 32 && pattern.match(trimmed).hasMatch();
}

// Exactly six digits, untrimmed.
bool isValidCode(const QString& code)
{
    // Anchoring matters here too: without it "1234567" would match by its first six digits.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{6}")));
    return pattern.match(code).hasMatch();
}

} // namespace

AuthController::AuthController(AuthApi& api, DeviceIdHolder& deviceIds, const Clock& clock, QObject* parent)
    : QObject(parent), m_api(api), m_deviceIds(deviceIds), m_clock(clock)
{
    m_reverseTiming.clock = &m_clock;
    // No notification is needed, since nobody can be connected to changed() during construction.
    if (const auto restored = m_api.restoredUser())
        beginSession(*restored);
    // The client outlives the controller in the program; the guard covers any other order.
    QPointer<AuthController> self(this);
    m_api.client().onSessionExpired = [self] {
        if (self)
            self->sessionExpired();
    };
    // Started last, so the session-expired callback is already in place when the check sends its
    // request.
    if (m_user)
        startTrustCheck();
}

AuthController::AuthController(AuthApi& api, DeviceIdHolder& deviceIds, QObject* parent)
    : AuthController(api, deviceIds, Clock::system(), parent)
{
}

AuthController::~AuthController() = default;

AuthV2Api& AuthController::v2Api() const
{
    return m_api.v2();
}

std::unique_ptr<PhoneChangeController> AuthController::phoneChangeFlow(SessionCallback onConfirmed) const
{
    // The caller owns the flow. The timing set with setReverseTiming() is not handed over, so it
    // affects only the sign-in verifications.
    return std::make_unique<PhoneChangeController>(v2Api(), std::move(onConfirmed));
}

std::unique_ptr<AccountDeletionController> AuthController::accountDeletionFlow(std::optional<QString> phone) const
{
    return std::make_unique<AccountDeletionController>(v2Api(), std::move(phone));
}

bool AuthController::showPhoneConfirm() const
{
    if (m_stage != AuthStage::signedIn)
        return false;
    // Tested before the postponement, so confirmLater() cannot hide a reassigned number.
    if (phoneReassignedWithoutPhone())
        return true;
    return m_trust.partnerNeedsConfirm() && !m_confirmLaterChosen;
}

// ---- the pending one-time code ----

QString AuthController::codePhone() const
{
    if (!m_otpChallenge)
        return {};
    return m_otpChallenge->phone.isEmpty() ? m_otpSentPhone : m_otpChallenge->phone;
}

std::optional<QDateTime> AuthController::resendAvailableAt() const
{
    if (!m_otpChallenge)
        return std::nullopt;
    // Counted from the moment the answer arrived here: received at 12:00:00 with
    // resendAfterSeconds 60 gives 12:01:00.
    return m_otpReceivedAt.addSecs(m_otpChallenge->resendAfterSeconds);
}

int AuthController::resendSecondsLeft() const
{
    const auto at = resendAvailableAt();
    return at ? secondsLeft(*at, m_clock.now()) : 0;
}

// ---- action wrapper ----

void AuthController::notify()
{
    Q_EMIT changed();
}

void AuthController::fail(AuthError error)
{
    m_error = error;
    // This error was decided locally, so a server code left from an earlier failure must not stay
    // beside it.
    m_errorCode.reset();
    notify();
}

void AuthController::beginAction()
{
    m_busy = true;
    m_error.reset();
    m_errorCode.reset();
    notify();
}

// Static, with the controller behind a QPointer, so the end of the action can be handled even when
// the controller is gone. The inner tasks for codes and staff or emergency sign-in change state
// without notifying; the notification at the end here announces their changes too.
QCoro::Task<> AuthController::runAction(QPointer<AuthController> self, QCoro::Task<> action)
{
    std::optional<Failure> failure;
    try {
        co_await std::move(action);
    } catch (const ApiException& e) {
        failure = Failure{mapAuthError(e.status(), e.code()), e.code()};
    } catch (const AuthV2Exception& e) {
        // A network failure is passed as status 0, which mapAuthError() turns into
        // AuthError::network whatever the code says.
        failure = Failure{mapAuthError(e.isNetwork() ? 0 : e.status(), e.code()), e.code()};
    } catch (const std::exception& e) {
        qWarning().noquote() << kAuthLogTag << "sign-in failed:" << e.what();
        failure = Failure{AuthError::generic, std::nullopt};
    } catch (...) {
        failure = Failure{AuthError::generic, std::nullopt};
    }
    if (!self)
        co_return;
    // The error is stored before busy goes off, so observers of the one notification see both
    // together. On success the error stays cleared from beginAction().
    if (failure) {
        self->m_error = failure->error;
        self->m_errorCode = failure->code;
    }
    self->m_busy = false;
    self->notify();
}

// ---- sign-in actions ----

QCoro::Task<> AuthController::requestCode(QString phone)
{
    phone = phone.trimmed();
    if (!isPlausiblePhone(phone)) {
        fail(AuthError::phoneInvalid);
        co_return;
    }
    // Must come before sendCode(): a QCoro task starts running when it is called, not when it is
    // awaited, so busy has to be set by then.
    beginAction();
    auto action = sendCode(phone);
    auto run = runAction(QPointer<AuthController>(this), std::move(action));
    co_await std::move(run);
}

QCoro::Task<> AuthController::resendCode()
{
    if (!m_otpChallenge)
        co_return;
    // Takes the whole requestCode() path, so the answer may also be a reverse-SMS challenge. The
    // pending code challenge is replaced only when a new one arrives; after a failure it can still
    // be verified.
    auto again = requestCode(codePhone());
    co_await std::move(again);
}

QCoro::Task<> AuthController::sendCode(QString phone)
{
    QPointer<AuthController> self(this);
    // Capabilities asked for earlier decide the path; without a load the current ones serve.
    if (m_methodsLoad) {
        auto methods = m_methodsLoad->wait();
        co_await std::move(methods);
        if (!self)
            co_return;
    }
    // Read only after the wait: fetchMethods() stores its answer before its task completes, so a
    // load that was still running has updated m_methods by now, unless a newer one superseded it.
    if (m_methods.reverseSms) {
        auto starting = m_api.v2().start(phone);
        const VerifyChallenge challenge = co_await std::move(starting);
        if (!self)
            co_return;
        // Even with reverse SMS on offer the server may choose a typed code, so the answer's type
        // decides, not the capability.
        if (const auto* reverse = std::get_if<ReverseChallenge>(&challenge)) {
            // The login screen shows the reverse-SMS view; the stage stays.
            setReverseChallenge(*reverse);
            co_return;
        }
        const auto& typed = std::get<EnterCodeChallenge>(challenge);
        // Converted to the type the older request returns, so verify(), codePhone() and the
        // countdown deal with one kind of pending code.
        setOtpChallenge(OtpChallenge{typed.challengeId, typed.phone, typed.resendAfterSeconds, typed.devSms}, phone);
    } else {
        auto requesting = m_api.requestOtp(phone);
        const OtpChallenge challenge = co_await std::move(requesting);
        if (!self)
            co_return;
        setOtpChallenge(challenge, phone);
    }
    // Reached only once a challenge is stored. A failed request throws past this line and leaves
    // the stage as it was.
    m_stage = AuthStage::code;
}

QCoro::Task<> AuthController::verify(QString code)
{
    if (!m_otpChallenge)
        co_return;
    // A malformed code never reaches the server, and the challenge stays pending so the user can
    // retype it.
    if (!isValidCode(code)) {
        fail(AuthError::codeInvalid);
        co_return;
    }
    beginAction();
    // The id goes into the task by value, so changePhone() may drop the challenge while the
    // request is running.
    auto action = checkCode(m_otpChallenge->challengeId, code);
    auto run = runAction(QPointer<AuthController>(this), std::move(action));
    co_await std::move(run);
}

QCoro::Task<> AuthController::checkCode(QString challengeId, QString code)
{
    QPointer<AuthController> self(this);
    auto verifying = m_api.verifyOtp(challengeId, code);
    const SessionUser user = co_await std::move(verifying);
    if (!self)
        co_return;
    beginSession(user);
    // Not awaited: sign-in completes without waiting for the trust answer, which brings its own
    // notification.
    startTrustCheck();
}

QCoro::Task<> AuthController::signInWithStaffCode(QString phone, QString code)
{
    phone = phone.trimmed();
    if (!isPlausiblePhone(phone)) {
        fail(AuthError::phoneInvalid);
        co_return;
    }
    beginAction();
    // Only trimmed, not run through isValidCode(); the server judges its form.
    auto action = staffSignIn(phone, code.trimmed());
    auto run = runAction(QPointer<AuthController>(this), std::move(action));
    co_await std::move(run);
}

QCoro::Task<> AuthController::staffSignIn(QString phone, QString code)
{
    QPointer<AuthController> self(this);
    auto signingIn = m_api.v2().partnerCode(phone, code);
    const QJsonObject session = co_await std::move(signingIn);
    if (!self)
        co_return;
    // A malformed answer throws out of adoptSession() before beginSession() runs, so the stage
    // stays and runAction() reports the error.
    beginSession(m_api.adoptSession(session));
    startTrustCheck();
}

QCoro::Task<> AuthController::continueUnverified(QString phone)
{
    phone = phone.trimmed();
    if (!isPlausiblePhone(phone)) {
        fail(AuthError::phoneInvalid);
        co_return;
    }
    beginAction();
    auto action = emergencySignIn(phone);
    auto run = runAction(QPointer<AuthController>(this), std::move(action));
    co_await std::move(run);
}

QCoro::Task<> AuthController::emergencySignIn(QString phone)
{
    QPointer<AuthController> self(this);
    auto identifying = m_deviceIds.id();
    const QString deviceId = co_await std::move(identifying);
    // The device id may take a while to arrive, so the controller is tested here and again after
    // the request.
    if (!self)
        co_return;
    auto signingIn = m_api.v2().emergencyStart(phone, deviceId);
    const QJsonObject session = co_await std::move(signingIn);
    if (!self)
        co_return;
    const SessionUser user = m_api.adoptSession(session);
    // No trust check follows, unlike the other sign-ins, as its answer would overwrite the status
    // set below. The identity bump in here also drops a check still under way.
    beginSession(user);
    // The number is known but unverified; the confirmation waits until the next run.
    m_trust = PhoneTrustStatus{user.phone, QString::fromLatin1(PhoneTrustStatus::unverified), false};
    m_confirmLaterChosen = true;
}

// ---- other operations ----

void AuthController::changePhone()
{
    // The typed number and the arrival time may stay behind, because their readers test
    // m_otpChallenge first.
    m_otpChallenge.reset();
    m_error.reset();
    m_errorCode.reset();
    m_stage = AuthStage::phone;
    notify();
}

void AuthController::cancelReverse()
{
    setReverseChallenge(std::nullopt);
    notify();
}

void AuthController::setReverseTiming(ReverseVerifyTiming timing)
{
    // Keeps the rule that m_reverseTiming always has a clock, whatever the caller passes.
    if (!timing.clock)
        timing.clock = &m_clock;
    m_reverseTiming = timing;
}

void AuthController::setReverseChallenge(std::optional<ReverseChallenge> challenge)
{
    if (m_reverseFlow) {
        // The flow may be the sender of what brought us here: it goes from the event loop, and
        // says nothing more meanwhile.
        m_reverseFlow->disconnect(this);
        m_reverseFlow->deleteLater();
        // Cleared by hand: a QPointer becomes null only when the object is really deleted, and
        // until then reverseFlow() would return the retired one.
        m_reverseFlow = nullptr;
    }
    // From here the challenge and its flow exist together or not at all. Notifying is left to the
    // caller.
    m_reverseChallenge = std::move(challenge);
    if (!m_reverseChallenge)
        return;
    m_reverseFlow = new ReverseVerifyController(*m_reverseChallenge, m_api.v2(),
                                                ReverseVerifyController::RenewRoute::signIn, m_reverseTiming, this);
    connect(m_reverseFlow, &ReverseVerifyController::verified, this, &AuthController::reverseVerified);
    connect(m_reverseFlow, &ReverseVerifyController::cancelRequested, this, &AuthController::cancelReverse);
}

void AuthController::reverseVerified(const QJsonObject& session)
{
    // Runs as a slot, and an exception must not escape through Qt's signal delivery. After a
    // failure the challenge and its flow are still in place.
    try {
        adoptV2Session(session);
    } catch (const std::exception& e) {
        qWarning().noquote() << kAuthLogTag << "reverse-SMS session not adopted:" << e.what();
    }
}

void AuthController::adoptV2Session(const QJsonObject& session)
{
    const SessionUser user = m_api.adoptSession(session); // throws before anything changes
    beginSession(user);
    setReverseChallenge(std::nullopt);
    // Notifies itself, since no runAction() surrounds this call.
    notify();
    startTrustCheck();
}

void AuthController::phoneConfirmed(const QJsonObject& session)
{
    const SessionUser user = m_api.adoptSession(session);
    // A trust check still on its way describes the number before the confirmation: drop it.
    ++m_identity;
    // Set directly rather than through beginSession(): the person stays the same and the stage is
    // left alone.
    m_user = user;
    m_trust = PhoneTrustStatus();
    m_confirmLaterChosen = false;
    notify();
}

void AuthController::confirmLater()
{
    m_confirmLaterChosen = true;
    notify();
}

QCoro::Task<> AuthController::checkTrust()
{
    QPointer<AuthController> self(this);
    // Remembers whose trust is being asked for. If this is 3 and a sign-out makes it 4 before the
    // answer arrives, the answer is dropped.
    const quint64 identity = m_identity;
    PhoneTrustStatus status;
    try {
        auto reading = m_api.meStatus();
        status = co_await std::move(reading);
    } catch (const std::exception& e) {
        qDebug().noquote() << kAuthLogTag << "phone trust not refreshed:" << e.what();
        co_return;
    } catch (...) {
        co_return;
    }
    if (!self || self->m_identity != identity)
        co_return;
    // The same conditions as showPhoneConfirm(), applied to the new status because m_trust is not
    // yet replaced.
    if (status.partnerNeedsConfirm() || (status.phoneReassigned && !status.phone)) {
        // The confirmation screen reads the emergency capability: make it fresh first.
        try {
            auto reloading = refreshMethods();
            co_await std::move(reloading);
        } catch (...) {
            // The previous capabilities serve.
        }
        // The reload suspended again, so both tests have to be repeated.
        if (!self || self->m_identity != identity)
            co_return;
    }
    // Stored only now, so that the confirmation screen does not appear before the reload has
    // ended.
    m_trust = status;
    notify();
}

QCoro::Task<AuthMethods> AuthController::loadMethods()
{
    // A finished load is kept as well, so later callers get the same answer until
    // refreshMethods(). Each new load takes the next generation: if load 1 answers after load 2
    // has started, 1 no longer equals 2 and m_methods is not written.
    if (!m_methodsLoad)
        m_methodsLoad = SharedOperation<AuthMethods>::start(fetchMethods(this, ++m_methodsGeneration));
    return m_methodsLoad->wait();
}

QCoro::Task<AuthMethods> AuthController::refreshMethods()
{
    m_methodsLoad.reset();
    return loadMethods();
}

QCoro::Task<AuthMethods> AuthController::fetchMethods(QPointer<AuthController> self, quint64 generation)
{
    // No test of self is needed yet: this part runs inside loadMethods(), while the controller
    // exists.
    auto loading = self->m_api.v2().methods();
    const AuthMethods methods = co_await std::move(loading);
    // A newer load replaces this one's answer; an older answer arriving late must not win.
    if (self && self->m_methodsGeneration == generation) {
        self->m_methods = methods;
        self->notify();
    }
    // Those who waited for a superseded load still receive its answer; it is just not stored.
    co_return methods;
}

QCoro::Task<> AuthController::logout()
{
    QPointer<AuthController> self(this);
    m_busy = true;
    notify();
    try {
        auto signingOut = m_api.logout(); // clears the stored session whatever happens
        co_await std::move(signingOut);
    } catch (const std::exception& e) {
        // A failed request does not stop the sign-out; the local reset below follows anyway.
        qWarning().noquote() << kAuthLogTag << "sign-out:" << e.what();
    }
    if (!self)
        co_return;
    clearIdentity();
    // Also removes a sessionExpired error set while the request was running, so a deliberate
    // sign-out ends without a message.
    m_error.reset();
    m_errorCode.reset();
    m_stage = AuthStage::phone;
    m_busy = false;
    notify();
}

void AuthController::sessionSwitched()
{
    // Without a stored user nothing changes, the epoch included.
    const auto restored = m_api.restoredUser();
    if (!restored)
        return;
    beginSession(*restored);
    // The employee's phone trust is their own, not the previous user's.
    m_trust = PhoneTrustStatus();
    m_confirmLaterChosen = false;
    ++m_sessionEpoch;
    notify();
    startTrustCheck();
}

// ---- helpers ----

void AuthController::setOtpChallenge(const OtpChallenge& challenge, const QString& sentPhone)
{
    m_otpChallenge = challenge;
    m_otpSentPhone = sentPhone;
    m_otpReceivedAt = m_clock.now();
}

void AuthController::beginSession(const SessionUser& user)
{
    // Makes a trust check started for the previous user drop its answer. Trust, pending challenges
    // and the notification are the caller's business.
    ++m_identity;
    m_user = user;
    m_stage = AuthStage::signedIn;
}

void AuthController::clearIdentity()
{
    // Leaves stage, busy flag, error and notification to the caller, because sign-out and expiry
    // end differently. The capabilities stay, as they do not belong to the person.
    ++m_identity;
    m_user.reset();
    m_otpChallenge.reset();
    m_otpSentPhone.clear();
    m_otpReceivedAt = QDateTime();
    setReverseChallenge(std::nullopt);
    m_trust = PhoneTrustStatus();
    m_confirmLaterChosen = false;
}

void AuthController::startTrustCheck()
{
    launchTask(checkTrust(), kAuthLogTag, this);
}

// The first call moves the stage back to phone, so further expiry reports from other requests
// return early and the reset happens once.
void AuthController::sessionExpired()
{
    // On the login screen there is no session to lose.
    if (m_stage != AuthStage::signedIn)
        return;
    // The same reset as a sign-out, so the next person never sees this user's phone or choices.
    clearIdentity();
    m_busy = false;
    m_error = AuthError::sessionExpired;
    m_errorCode.reset();
    m_stage = AuthStage::phone;
    notify();
}

} // namespace velmora
