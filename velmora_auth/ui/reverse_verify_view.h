#pragma once

#include "velmora_auth/domain/operator.h"
#include "velmora_auth/state/reverse_verify_controller.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QTimer;

namespace velmora {

class AuthV2Strings;
class LocaleController;
class ReversePendingPanel;

// Shows one reverse-SMS verification run by a ReverseVerifyController: the receiver number and the
// SMS text the user must send from the SIM being verified (with a QR code of the SMS on wide
// windows), copy buttons for both, the system's SMS handler, the countdown to the challenge's
// expiry, the operator picker, and the verified or ended outcome with its actions. Every action
// goes to the controller; the countdown's repaint tick is the view's own, the deadline the
// controller's.
class ReverseVerifyView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ReverseVerifyView)

public:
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

    // The view shows `flow`, which is usually deleted together with the view; once the flow is
    // gone the view shows nothing more. `locale` chooses the language (null: Arabic) and may go first.
    ReverseVerifyView(ReverseVerifyController& flow, LocaleController* locale, QWidget* parent = nullptr);
    ~ReverseVerifyView() override;

    ReverseVerifyController* flow() const { return m_flow; }
    // The text of the flow's last failure, in the view's language.
    std::optional<QString> errorText() const;
    bool isPickerOpen() const { return m_pickerOpen; }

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

    AuthV2Strings strings() const;
    void buildEnded();
    void cancelFlow();
    // Back below "New code" is a text button; alone on a locked challenge it is the main action.
    void showEndedBackAsText(bool asText);
    void rebuild();
    void applyStyle();
    void flowChanged();
    void copy(CopyItem item);
    void openAndroidLink();
    void togglePicker();
    void switchOperator(Operator op);

    QPointer<ReverseVerifyController> m_flow;
    QPointer<LocaleController> m_locale;

    bool m_pickerOpen{false};
    int m_shownRenewals{0}; // the flow's renewals when the picker was last reset
    std::optional<CopyItem> m_justCopied;
    quint64 m_copyGeneration{0};
    QPointer<QWidget> m_watchedWindow;

    // Repaints the countdown and the manual help.
    QTimer* m_tickTimer{nullptr};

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
