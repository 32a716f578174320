#pragma once

#include "velmora_auth/domain/auth_methods.h"
#include "velmora_auth/domain/otp_challenge.h"
#include "velmora_auth/domain/phone_trust_status.h"
#include "velmora_auth/domain/reverse_challenge.h"
#include "velmora_auth/domain/session_user.h"
#include "velmora_auth/state/auth_error.h"
#include "velmora_auth/state/auth_stage.h"
#include "velmora_auth/state/reverse_verify_controller.h"
#include "velmora_auth/state/session_callback.h"
#include "velmora_foundation/core/tasks/shared_operation.h"

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace velmora {

class AccountDeletionController;
class AuthApi;
class AuthV2Api;
class Clock;
class DeviceIdHolder;
class PhoneChangeController;

// The sign-in state machine of the run: phone number and one-time code, reverse SMS, a code read
// out by the platform or an agent, emergency sign-in; the signed-in user, the restore of a stored
// session, the end of a session the ApiClient can no longer refresh, sign-out, a staff PIN switch
// and whether the phone number must still be confirmed. Every change is announced by changed().
//
// The asynchronous operations return a task that completes when the state is final; the sign-in
// actions never throw, so a screen may start them with launchTask and watch changed().
class AuthController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(AuthController)

public:
    // Restores a stored session at once (checking its phone trust without waiting) and takes
    // over the ApiClient's session-expired callback. `api` and `deviceIds` must outlive the
    // controller; `clock` drives the resend countdown.
    AuthController(AuthApi& api, DeviceIdHolder& deviceIds, const Clock& clock, QObject* parent = nullptr);
    AuthController(AuthApi& api, DeviceIdHolder& deviceIds, QObject* parent = nullptr);
    ~AuthController() override;

    // ---- observable state ----
    AuthStage stage() const { return m_stage; }
    bool busy() const { return m_busy; }
    std::optional<AuthError> error() const { return m_error; }
    // The server's error code of the last failed action.
    std::optional<QString> errorCode() const { return m_errorCode; }
    std::optional<SessionUser> user() const { return m_user; }
    std::optional<OtpChallenge> otpChallenge() const { return m_otpChallenge; }
    std::optional<ReverseChallenge> reverseChallenge() const { return m_reverseChallenge; }
    // The verification of the pending reverse-SMS challenge, else null. A new challenge gets a new
    // one; the previous one is deleted from the event loop.
    ReverseVerifyController* reverseFlow() const { return m_reverseFlow; }
    // The time base of the reverse-SMS verifications started from now on; its clock defaults to
    // the controller's.
    void setReverseTiming(ReverseVerifyTiming timing);
    AuthMethods methods() const { return m_methods; }
    PhoneTrustStatus trust() const { return m_trust; }
    bool confirmLaterChosen() const { return m_confirmLaterChosen; }
    // Incremented each time a staff PIN switch replaces the signed-in session.
    int sessionEpoch() const { return m_sessionEpoch; }

    // The verification API, for the reverse-SMS view, the phone screens and account deletion.
    AuthV2Api& v2Api() const;
    // The flows of the phone screens and of account deletion over that API, a new one for each screen
    // that opens. `onConfirmed` receives the session of the confirmed number; `phone` is the
    // signed-in number the deletion is confirmed with, none without one.
    std::unique_ptr<PhoneChangeController> phoneChangeFlow(SessionCallback onConfirmed) const;
    std::unique_ptr<AccountDeletionController> accountDeletionFlow(std::optional<QString> phone) const;

    // True while signed in and the phone number must be confirmed first: reassigned without a
    // phone (no way to postpone), or not SIM-verified and not postponed for this run.
    bool showPhoneConfirm() const;
    // The confirmation screen's mode: the SIM's owner took the number and none is left.
    bool phoneReassignedWithoutPhone() const { return m_trust.phoneReassigned && !m_trust.phone; }

    // ---- the pending one-time code ----
    // The number the pending code went to: the challenge's phone, or the number that was typed
    // when the server named none. Empty without a pending code.
    QString codePhone() const;
    // When a new code may be asked for the pending challenge, by the controller's clock.
    std::optional<QDateTime> resendAvailableAt() const;
    // Whole seconds until a new code may be asked; 0 when it may be asked now or nothing is pending.
    int resendSecondsLeft() const;

    // ---- sign-in actions (never throw) ----
    // Starts a sign-in for the phone: a one-time code, or reverse SMS when the server offers it.
    QCoro::Task<> requestCode(QString phone);
    // Asks a new code for the pending challenge, sent to codePhone().
    QCoro::Task<> resendCode();
    // Checks the typed code of the pending challenge and signs in. Nothing without a pending code.
    QCoro::Task<> verify(QString code);
    // Signs in with a 6-digit code read out by the platform or an agent.
    QCoro::Task<> signInWithStaffCode(QString phone, QString code);
    // Emergency sign-in without verification; the phone confirmation is postponed for this run.
    QCoro::Task<> continueUnverified(QString phone);

    // ---- other operations ----
    // Back from code entry to phone entry.
    void changePhone();
    // Drops the pending reverse-SMS challenge.
    void cancelReverse();
    // Adopts a session produced by a verification flow (reverse SMS, phone change). Throws
    // ApiFormatError, changing nothing, when the session answer is malformed.
    void adoptV2Session(const QJsonObject& session);
    // Adopts the session returned once the phone was confirmed. Throws like adoptV2Session.
    void phoneConfirmed(const QJsonObject& session);
    // Postpones the phone confirmation for this run.
    void confirmLater();
    // Refreshes the phone trust from the server; failures keep the previous value silently.
    QCoro::Task<> checkTrust();
    // The memoised load of the sign-in capabilities, shared by every caller; never fails.
    QCoro::Task<AuthMethods> loadMethods();
    // Drops the memoised load and loads again.
    QCoro::Task<AuthMethods> refreshMethods();
    // Signs out on the server (its failure ignored) and locally. Never throws.
    QCoro::Task<> logout();
    // Re-reads the stored session after a staff PIN switch wrote the employee's tokens.
    void sessionSwitched();

Q_SIGNALS:
    void changed();

private:
    struct Failure
    {
        AuthError error;
        std::optional<QString> code;
    };

    void notify();
    // A validation failure before an action: nothing is sent.
    void fail(AuthError error);
    // Busy on, error cleared, notified; then the action runs, its failure becomes the error, and
    // busy goes off with a final notification.
    void beginAction();
    static QCoro::Task<> runAction(QPointer<AuthController> self, QCoro::Task<> action);

    QCoro::Task<> sendCode(QString phone);
    QCoro::Task<> checkCode(QString challengeId, QString code);
    QCoro::Task<> staffSignIn(QString phone, QString code);
    QCoro::Task<> emergencySignIn(QString phone);
    static QCoro::Task<AuthMethods> fetchMethods(QPointer<AuthController> self, quint64 generation);

    void setOtpChallenge(const OtpChallenge& challenge, const QString& sentPhone);
    // A new signed-in user: answers still on their way for an earlier identity are dropped.
    void beginSession(const SessionUser& user);
    // Forgets everything about the person who was signed in (sign-out and expiry alike).
    void clearIdentity();
    void startTrustCheck();
    void sessionExpired();
    void setReverseChallenge(std::optional<ReverseChallenge> challenge);
    void reverseVerified(const QJsonObject& session);

    AuthApi& m_api;
    DeviceIdHolder& m_deviceIds;
    const Clock& m_clock;

    AuthStage m_stage{AuthStage::phone};
    bool m_busy{false};
    std::optional<AuthError> m_error;
    std::optional<QString> m_errorCode;
    std::optional<SessionUser> m_user;
    std::optional<OtpChallenge> m_otpChallenge;
    QString m_otpSentPhone;    // the typed number the pending code was asked for
    QDateTime m_otpReceivedAt; // when the pending code arrived, by m_clock
    std::optional<ReverseChallenge> m_reverseChallenge;
    QPointer<ReverseVerifyController> m_reverseFlow;
    ReverseVerifyTiming m_reverseTiming;
    AuthMethods m_methods;
    std::optional<SharedOperation<AuthMethods>> m_methodsLoad;
    quint64 m_methodsGeneration{0}; // the latest methods load; older ones do not write
    PhoneTrustStatus m_trust;
    bool m_confirmLaterChosen{false};
    int m_sessionEpoch{0};
    quint64 m_identity{0}; // bumped whenever the signed-in identity changes
};

} // namespace velmora
