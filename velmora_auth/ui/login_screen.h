#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace velmora {

class AuthController;
class BidiText;
class BusyButton;
class LocaleController;
class ReverseVerifyView;
class StaffCodeLogin;

// The sign-in screen shown while nobody is signed in: phone number and one-time code (with the
// resend countdown), the reverse-SMS view when the server answers with one, the staff-code form
// and, while the server offers it, the emergency sign-in. It drives the AuthController and shows
// what it says: the stage, the busy state (every input and button disabled), the error line. It
// rebuilds in place on the controller's and the locale's changed(), so typed text and focus stay;
// a failed request leaves both fields as they were.
class LoginScreen : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(LoginScreen)

public:
    // Test keys.
    static constexpr const char* screenKey = "login-screen";
    static constexpr const char* appTitleKey = "login-app-title";
    static constexpr const char* headingKey = "login-heading";
    static constexpr const char* introKey = "login-intro";
    static constexpr const char* phoneKey = "login-phone";
    static constexpr const char* sendKey = "login-send";
    static constexpr const char* emergencyNoteKey = "login-emergency-note";
    static constexpr const char* emergencyKey = "login-emergency";
    static constexpr const char* staffCodeKey = "login-staff-code";
    static constexpr const char* codeKey = "login-code";
    static constexpr const char* verifyKey = "login-verify";
    static constexpr const char* resendKey = "login-resend";
    static constexpr const char* changeNumberKey = "login-change-number";
    static constexpr const char* reverseKey = "login-reverse";
    static constexpr const char* errorKey = "login-error";
    static constexpr const char* devHintKey = "login-dev-hint";

    static constexpr int maxContentWidth = 420;
    static constexpr std::chrono::milliseconds countdownTick{1000};

    // `auth` and `locale` must outlive the screen.
    LoginScreen(AuthController& auth, LocaleController& locale, QWidget* parent = nullptr);
    // The resend countdown shown is refreshed every `tick` from the controller's deadline.
    LoginScreen(AuthController& auth, LocaleController& locale, std::chrono::milliseconds tick,
                QWidget* parent = nullptr);
    ~LoginScreen() override;

    // The reverse-SMS view while the controller holds a reverse-SMS challenge, else null.
    ReverseVerifyView* reverseView() const { return m_reverseView; }

    // Seconds before a new code may be asked for the pending code; 0 when it may be asked now.
    int resendSecondsLeft() const { return m_secondsLeft; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildAppBar();
    QWidget* buildPhoneStage();
    QWidget* buildCodeStage();

    void rebuild();
    void followChallenge();
    void tick();
    void showReverseView();
    void applyColors();
    void placeFocus(bool stageChanged, bool busy);

    void sendCode();
    void verifyCode();
    void resendCode();
    void changeNumber();
    void continueUnverified();
    void signInWithStaffCode(const QString& code);

    AuthController& m_auth;
    LocaleController& m_locale;
    bool m_methodsAsked{false};

    // Repaints the resend countdown while it runs.
    QTimer* m_tick{nullptr};
    std::optional<QString> m_countdownFor; // the challenge whose code field was last cleared
    int m_secondsLeft{0};

    // What the last rebuild showed, to move the focus only when the stage changes.
    std::optional<int> m_shownStage;
    bool m_shownBusy{false};
    QPointer<QWidget> m_focusBeforeBusy;

    QScrollArea* m_scroll{nullptr};
    QWidget* m_page{nullptr}; // what scrolls: the column, centred
    QLabel* m_appTitle{nullptr};
    QLabel* m_heading{nullptr};
    BidiText* m_intro{nullptr};

    QWidget* m_phoneStage{nullptr};
    QLabel* m_phoneLabel{nullptr};
    QLineEdit* m_phoneField{nullptr};
    BusyButton* m_send{nullptr};
    QLabel* m_emergencyNote{nullptr};
    QPushButton* m_emergency{nullptr};
    StaffCodeLogin* m_staffCode{nullptr};

    QWidget* m_codeStage{nullptr};
    QLabel* m_codeLabel{nullptr};
    QLineEdit* m_codeField{nullptr};
    BusyButton* m_verify{nullptr};
    QPushButton* m_resend{nullptr};
    QPushButton* m_changeNumber{nullptr};

    QWidget* m_reverseSlot{nullptr};
    QVBoxLayout* m_reverseLayout{nullptr};
    QPointer<ReverseVerifyView> m_reverseView;

    QLabel* m_error{nullptr};
    QLabel* m_devHint{nullptr};
};

} // namespace velmora
