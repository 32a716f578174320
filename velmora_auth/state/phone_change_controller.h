#pragma once

#include "velmora_auth/domain/enter_code_challenge.h"
#include "velmora_auth/state/reverse_verify_controller.h"
#include "velmora_auth/state/session_callback.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class AuthV2Api;

// Verifies a new or the current phone number of the signed-in user with the phone-change
// endpoints and hands the fresh session to its owner. The server chooses how: reverse SMS (run by
// a ReverseVerifyController this controller owns) or a six-digit code sent to the number. A failed
// request keeps the step it was made from. Nothing is stored here.
class PhoneChangeController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PhoneChangeController)

public:
    // Why the last request failed; the screen turns it into a text.
    struct Failure
    {
        bool network{false};
        // The server's code; empty for a failure without one (an answer that cannot be read, a
        // session the owner could not take).
        QString code;

        bool operator==(const Failure&) const = default;
    };

    // `onConfirmed` receives the session of the confirmed number and is awaited; when it fails,
    // the confirmation did not happen. `api` and `reverseTiming.clock` must outlive the controller.
    PhoneChangeController(AuthV2Api& api, SessionCallback onConfirmed, ReverseVerifyTiming reverseTiming = {},
                          QObject* parent = nullptr);
    ~PhoneChangeController() override;

    bool busy() const { return m_busy; }
    const std::optional<Failure>& failure() const { return m_failure; }
    // The code step, while a typed code is awaited.
    const std::optional<EnterCodeChallenge>& codeChallenge() const { return m_codeChallenge; }
    // The reverse-SMS step, while the SMS is awaited; a new challenge gets a new controller and
    // the previous one is deleted from the event loop.
    ReverseVerifyController* reverseFlow() const { return m_reverseFlow; }
    // The number once confirmed: the session's, or the one that was started.
    const std::optional<QString>& confirmedPhone() const { return m_confirmedPhone; }

    // Asks the server to verify `phone` (trimmed by the caller). Nothing while busy.
    void start(QString phone);
    // Sends the typed code of the code step. Nothing while busy or without a code step.
    void confirm(QString code);
    // Back to the number: the pending step is dropped.
    void restart();

Q_SIGNALS:
    void changed();

private:
    void setReverseChallenge(std::optional<ReverseChallenge> challenge);
    void reverseVerified(const QJsonObject& session);
    void beginRun();
    void endRun(std::optional<Failure> failure);
    QCoro::Task<> runStart(QString phone);
    QCoro::Task<> runConfirm(QString challengeId, QString code);
    QCoro::Task<> runReverseVerified(QJsonObject session);
    // Hands the session to the owner and, if the controller is still there, records the number.
    QCoro::Task<> finish(QJsonObject session);

    AuthV2Api& m_api;
    SessionCallback m_onConfirmed;
    ReverseVerifyTiming m_reverseTiming;

    bool m_busy{false};
    std::optional<Failure> m_failure;
    QString m_startedPhone;
    std::optional<EnterCodeChallenge> m_codeChallenge;
    QPointer<ReverseVerifyController> m_reverseFlow;
    std::optional<QString> m_confirmedPhone;
};

} // namespace velmora
