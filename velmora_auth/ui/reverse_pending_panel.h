#pragma once

#include "velmora_auth/domain/operator.h"
#include "velmora_auth/domain/reverse_challenge.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class AuthV2Strings;
class BidiText;
class ReverseQrView;
class VerifyNote;

// What the reverse-SMS view shows while it waits for the SMS: the instructions and notes, the send
// button, the QR code with the receiver and SMS lines and their copy buttons, the countdown, the
// manual help and the operator picker. It holds no state of its own: ReverseVerifyView fills it
// with present() and reacts to its signals.
class ReversePendingPanel : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ReversePendingPanel)

public:
    enum class Copied { none, receiver, smsBody };

    // Everything the panel shows, from the view's state.
    struct Model
    {
        const ReverseChallenge* challenge{nullptr};
        std::optional<QString> error;
        std::optional<QString> lastMismatch;
        Copied copied{Copied::none};
        QString countdown; // "4:05"
        bool manualHelp{false};
        bool pickerOpen{false};
        bool wide{false}; // room for the QR code
    };

    explicit ReversePendingPanel(QWidget* parent = nullptr);
    ~ReversePendingPanel() override;

    void present(const Model& model, const AuthV2Strings& strings);
    // Fonts of the language's script and colours of the theme in force.
    void applyStyle(const QString& languageCode);

Q_SIGNALS:
    void sendClicked();
    void copyReceiverClicked();
    void copySmsClicked();
    void otherNetworkClicked();
    void backClicked();
    void operatorChosen(velmora::Operator op);

private:
    void buildReceiverAndSms(QVBoxLayout* column);

    QLabel* m_title{nullptr};
    QLabel* m_help{nullptr};
    VerifyNote* m_errorNote{nullptr};
    VerifyNote* m_simNote{nullptr};
    VerifyNote* m_failoverNote{nullptr};
    VerifyNote* m_mismatchNote{nullptr};
    QPushButton* m_send{nullptr};
    ReverseQrView* m_qr{nullptr};
    QLabel* m_scan{nullptr};
    QLabel* m_toLabel{nullptr};
    QLabel* m_receiver{nullptr};
    QPushButton* m_copyReceiver{nullptr};
    QLabel* m_codeLabel{nullptr};
    QLabel* m_smsBody{nullptr};
    QPushButton* m_copySms{nullptr};
    BidiText* m_waiting{nullptr};
    VerifyNote* m_notArrived{nullptr};
    QPushButton* m_whatsapp{nullptr};
    QPushButton* m_otherNetwork{nullptr};
    QPushButton* m_back{nullptr};
    QWidget* m_picker{nullptr};
    QLabel* m_pickLabel{nullptr};
    QList<std::pair<Operator, QPushButton*>> m_operatorButtons;
};

} // namespace velmora
