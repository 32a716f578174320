#pragma once

#include "velmora_auth/domain/operator.h"
#include "velmora_auth/domain/reverse_challenge.h"
#include "velmora_auth/domain/verify_state.h"

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class QTimer;

namespace velmora {

class AuthV2Api;
class Clock;

// The time base of one reverse-SMS verification and of its view. The defaults are the real ones;
// tests shorten them and move a ManualClock instead of waiting.
struct ReverseVerifyTiming
{
    // The clock of the expiry and of the manual help; null is the machine's clock.
    const Clock* clock{nullptr};
    // How often the expiry is checked against the clock (and the view's countdown repainted).
    std::chrono::milliseconds tick{1000};
    // How long one second of the challenge's poll interval lasts.
    std::chrono::milliseconds pollSecond{1000};
    // How long the view's copy button reads "Copied".
    std::chrono::milliseconds copiedFor{1500};
};

// Runs one reverse-SMS verification: polls the server until the SMS from the SIM being verified
// has been seen, ends at the challenge's expiry even while the server still says pending, switches
// to another operator's receiver number and renews an expired challenge. It hands the session on
// with verified() and stores nothing.
//
// Polls are numbered by renewal: an answer for a challenge that a renewal replaced, or one that
// arrives after the verification ended, changes nothing. verified() is emitted at most once;
// cancelRequested() is emitted from the event loop, never from inside a caller's own call, so a
// host may delete the controller (with deleteLater) in its slot.
class ReverseVerifyController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ReverseVerifyController)

public:
    // Which start renews an expired challenge: the sign-in start or the phone-change start.
    enum class RenewRoute { signIn, phoneChange };

    // Why the last request failed; the view turns it into a text.
    struct Failure
    {
        enum class Kind {
            refused, // a poll or an operator switch was refused: the server's code
            renewal, // a renewal failed: no connection or the server's code
            generic, // a renewal failed otherwise
        };
        Kind kind{Kind::generic};
        QString code;
        bool network{false};

        bool operator==(const Failure&) const = default;
    };

    // Starts polling at once. `api` must outlive the controller, and so must `timing.clock`.
    ReverseVerifyController(ReverseChallenge challenge, AuthV2Api& api, RenewRoute renewRoute,
                            ReverseVerifyTiming timing = {}, QObject* parent = nullptr);
    ~ReverseVerifyController() override;

    // The challenge being run: the given one, or the one a switch or renewal put in its place.
    const ReverseChallenge& challenge() const { return m_challenge; }
    VerifyState state() const { return m_state; }
    const std::optional<Failure>& failure() const { return m_failure; }
    const std::optional<QString>& lastMismatch() const { return m_lastMismatch; }
    const ReverseVerifyTiming& timing() const { return m_timing; }
    bool isPolling() const;
    bool isRenewing() const { return m_renewing; }
    // How many renewals replaced the first challenge.
    int renewals() const { return m_renewals; }
    QDateTime now() const;
    // Whole seconds to the challenge's expiry; 0 once it is reached.
    int secondsLeft() const;
    // Whether the manual help is due: the challenge's delay has passed since it started (an
    // operator switch keeps the start, a renewal starts again).
    bool isManualHelpDue() const;

    // Asks for another operator's receiver number; the polls go on with the new challenge.
    void switchOperator(Operator op);
    // Asks for a new challenge for the same number; nothing while one is being asked for.
    void renew();
    // The user goes back: cancelRequested() follows from the event loop.
    void cancel();

Q_SIGNALS:
    void changed();
    // The SMS was seen: the session answer {"accessToken", "refreshToken", "user"}.
    void verified(QJsonObject session);
    // The verification cannot go on here (back, a consumed challenge, a renewal answered with a
    // typed code): the host goes back to where the number was entered.
    void cancelRequested();

private:
    void startPolling();
    void stop(VerifyState state);
    void checkExpiry();
    void poll();
    // `renewals`: how many renewals had happened when the poll was sent.
    QCoro::Task<> check(ReverseChallenge challenge, int renewals);
    QCoro::Task<> runSwitch(ReverseChallenge challenge, Operator op, int renewals);
    QCoro::Task<> runRenewal(QString phone);

    AuthV2Api& m_api;
    RenewRoute m_renewRoute;
    ReverseVerifyTiming m_timing;

    ReverseChallenge m_challenge;
    QDateTime m_started;
    VerifyState m_state{VerifyState::pending};
    std::optional<QString> m_lastMismatch;
    std::optional<Failure> m_failure;
    bool m_verifiedOnce{false};
    bool m_consumed{false}; // the challenge was used elsewhere: the host was told once
    bool m_renewing{false};
    int m_renewals{0};

    QTimer* m_expiryTimer{nullptr};
    QTimer* m_pollTimer{nullptr};
};

} // namespace velmora
