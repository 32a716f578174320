#pragma once

#include "velmora_auth/data/operator.h"
#include "velmora_auth/data/reverse_challenge.h"
#include "velmora_auth/data/verify_state.h"
#include "velmora_auth/ui/session_callback.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;

namespace velmora {

class AuthV2Api;
class AuthV2Strings;
class Clock;
class LocaleController;
class ReversePendingPanel;

// The time base of a ReverseVerifyView. The defaults are the real ones; tests shorten them and
// move a ManualClock instead of waiting.
struct ReverseVerifyTiming
{
    // The clock of the countdown and of the manual help; null is the machine's clock.
    const Clock* clock{nullptr};
    // The repaint tick of the countdown.
    std::chrono::milliseconds tick{1000};
    // How long one second of the challenge's poll interval lasts.
    std::chrono::milliseconds pollSecond{1000};
    // How long a copy button reads "Copied".
    std::chrono::milliseconds copiedFor{1500};
};

// Runs one reverse-SMS verification: shows the receiver number and the SMS text the user must
// send from the SIM being verified (with a QR code of the SMS on wide windows), copies both to the
// clipboard, opens the system's SMS handler, counts down to the challenge's expiry, polls the
// server until the SMS has been seen, switches to another operator's receiver number and renews an
// expired challenge. It hands the session to its host and stores nothing.
//
// A host shows one view per challenge: a challenge with another request id gets a new view. The
// callbacks are never called from inside one of the view's own signal emissions, so a host may
// delete the view in them; on verified is called at most once per view. Polling and the countdown
// stop when the view is destroyed, and answers arriving afterwards are dropped.
class ReverseVerifyView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ReverseVerifyView)

public:
    // Which start renews an expired challenge: the sign-in start or the phone-change start.
    enum class RenewRoute { signIn, phoneChange };
    using CancelCallback = std::function<void()>;

    // The QR code and its caption are shown from this window width on.
    static constexpr int qrMinWindowWidth = 600;
    static constexpr int qrSide = 150;

    // Test keys.
    static constexpr const char* sendKey = "reverse-send";
    static constexpr const char* qrKey = "reverse-qr";
    static constexpr const char* scanKey = "reverse-scan";
    static constexpr const char* receiverKey = "reverse-receiver";
    static constexpr const char* smsBodyKey = "reverse-sms-body";
    static constexpr const char* copyReceiverKey = "reverse-copy-receiver";
    static constexpr const char* copySmsKey = "reverse-copy-sms";
    static constexpr const char* waitingKey = "reverse-waiting";
    static constexpr const char* whatsappKey = "reverse-whatsapp";
    static constexpr const char* otherNetworkKey = "reverse-other-network";
    static constexpr const char* backKey = "reverse-back";
    static constexpr const char* operatorKeyPrefix = "reverse-operator-"; // + "OOREDOO", "MOBILIS", "DJEZZY"
    static constexpr const char* verifiedKey = "reverse-verified";
    static constexpr const char* endedKey = "reverse-ended";
    static constexpr const char* retryKey = "reverse-retry";
    static constexpr const char* endedBackKey = "reverse-ended-back";

    // `api` must outlive the view. `locale` chooses the language (null: Arabic) and may go first.
    ReverseVerifyView(ReverseChallenge challenge, AuthV2Api& api, RenewRoute renewRoute, SessionCallback onVerified,
                      CancelCallback onCancel, LocaleController* locale, ReverseVerifyTiming timing = {},
                      QWidget* parent = nullptr);
    ~ReverseVerifyView() override;

    // The challenge being run: the given one, or the one a switch or renewal put in its place.
    const ReverseChallenge& challenge() const { return m_challenge; }
    VerifyState state() const { return m_state; }
    const std::optional<QString>& errorText() const { return m_error; }
    const std::optional<QString>& lastMismatch() const { return m_lastMismatch; }
    bool isPickerOpen() const { return m_pickerOpen; }
    bool isPolling() const;
    bool isRenewing() const { return m_renewing; }
    bool isManualHelpDue() const;

    // Whether the challenge's "android" link may be handed to the system: only SMS composer links
    // ("sms:", "smsto:") and secure web pages ("https:"). Anything else (another application's
    // scheme, a local file, plain http) is not opened.
    static bool canOpenAndroidLink(const QString& link);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class CopyItem { receiver, smsBody };

    QDateTime now() const;
    AuthV2Strings strings() const;
    void buildEnded();
    void rebuild();
    void applyStyle();
    void tick();
    void stop(VerifyState state);
    void startPolling();
    void cancelLater();
    void copy(CopyItem item);
    void openAndroidLink();
    void togglePicker();
    void switchOperator(Operator op);
    void renew();

    // `renewals`: how many renewals had happened when the poll was sent.
    QCoro::Task<> check(ReverseChallenge challenge, int renewals);
    QCoro::Task<> runSwitch(ReverseChallenge challenge, Operator op);
    QCoro::Task<> runRenewal(QString phone);

    AuthV2Api& m_api;
    RenewRoute m_renewRoute;
    SessionCallback m_onVerified;
    CancelCallback m_onCancel;
    QPointer<LocaleController> m_locale;
    ReverseVerifyTiming m_timing;

    ReverseChallenge m_challenge;
    QDateTime m_started;
    VerifyState m_state{VerifyState::pending};
    std::optional<QString> m_lastMismatch;
    std::optional<QString> m_error;
    bool m_pickerOpen{false};
    std::optional<CopyItem> m_justCopied;
    quint64 m_copyGeneration{0};
    bool m_verifiedOnce{false};
    bool m_consumed{false}; // the challenge was used elsewhere: the host was told once
    bool m_renewing{false};
    int m_renewals{0};
    QPointer<QWidget> m_watchedWindow;

    QTimer* m_tickTimer{nullptr};
    QTimer* m_pollTimer{nullptr};

    // Verified.
    QLabel* m_verified{nullptr};
    // Expired or locked.
    QWidget* m_ended{nullptr};
    QLabel* m_endedTitle{nullptr};
    QLabel* m_endedError{nullptr};
    QPushButton* m_retry{nullptr};
    QPushButton* m_endedBack{nullptr};
    ReversePendingPanel* m_pending{nullptr};
};

} // namespace velmora
