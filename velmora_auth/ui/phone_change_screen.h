#pragma once

#include "velmora_auth/state/phone_change_controller.h"
#include "velmora_auth/ui/phone_flow_mode.h"
#include "velmora_auth/ui/reverse_verify_view.h"
#include "velmora_foundation/ui/titled_page.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class AuthV2Strings;
class BidiText;
class LocaleController;
class PhoneCodeSection;
class PhoneEntrySection;

// Verifies a new or the current phone number of the signed-in user, in one of three modes
// (PhoneFlowMode): the screen of a PhoneChangeController, which it owns. The server chooses how:
// reverse SMS (ReverseVerifyView) or a six-digit code sent to the number. Views, in this order:
// success, reverse SMS, code entry, number entry; an error line above them. A failed request keeps
// the view and everything typed.
class PhoneChangeScreen : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(PhoneChangeScreen)

public:
    using LaterCallback = std::function<void()>;

    // Test keys.
    static constexpr const char* topBackKey = "phone-top-back";
    static constexpr const char* titleKey = "phone-title";
    static constexpr const char* errorKey = "phone-error";
    static constexpr const char* modeHelpKey = "phone-mode-help";
    static constexpr const char* emergencyNoteKey = "phone-emergency-note";
    static constexpr const char* currentKey = "phone-current";
    static constexpr const char* newPhoneKey = "phone-new";
    static constexpr const char* continueKey = "phone-continue";
    static constexpr const char* laterKey = "phone-later";
    static constexpr const char* codeSentKey = "phone-code-sent";
    static constexpr const char* codeKey = "phone-code";
    static constexpr const char* confirmKey = "phone-confirm";
    static constexpr const char* codeBackKey = "phone-code-back";
    static constexpr const char* successKey = "phone-success";
    static constexpr const char* doneKey = "phone-done";
    // The example shown in the empty new-number field.
    static constexpr const char* exampleNumber = "0555 12 34 56";

    // The screen keeps `flow`, which hands the session of the confirmed number on. `currentPhone`
    // is the signed-in number in international form (may be absent). `onLater` (mode confirm only,
    // may be empty) postpones the confirmation. `emergencyActive` is the server's emergency
    // capability when the screen was built. `locale` chooses the language (null: Arabic) and may go
    // first.
    PhoneChangeScreen(std::unique_ptr<PhoneChangeController> flow, std::optional<QString> currentPhone,
                      PhoneFlowMode mode, bool emergencyActive, LaterCallback onLater, LocaleController* locale,
                      QWidget* parent = nullptr);
    ~PhoneChangeScreen() override;

    PhoneFlowMode mode() const { return m_mode; }
    // Whether there is a page to go back to: the top bar then offers Back (never in mode
    // reassigned) and Done closes the screen. Set by the page that opened it.
    bool isClosable() const { return m_closable; }
    void setClosable(bool closable);

    PhoneChangeController& controller() const { return *m_flow; }
    bool isBusy() const { return m_flow->busy(); }
    // The text of the controller's last failure, in the screen's language.
    std::optional<QString> errorText() const;
    const std::optional<QString>& confirmedPhone() const { return m_flow->confirmedPhone(); }
    // The reverse-SMS view while a reverse challenge is pending, else null.
    ReverseVerifyView* reverseView() const { return m_reverseView; }

Q_SIGNALS:
    // Back or Done on a closable screen; emitted after the click has returned, so the page that
    // opened the screen may delete it at once.
    void closeRequested();

protected:
    void changeEvent(QEvent* event) override;
    // Back on a closable screen asks the page that opened it to close it.
    void goBack() override;

private:
    AuthV2Strings strings() const;
    QString language() const;
    void buildSuccess(QWidget* parent, QVBoxLayout* column);
    void applyStyle();
    void rebuild();
    void syncReverseView();
    bool canStart() const;
    bool canConfirm() const;
    void requestClose();

    void start();
    void confirm();

    PhoneChangeController* m_flow{nullptr};
    std::optional<QString> m_currentPhone;
    PhoneFlowMode m_mode;
    bool m_emergencyActive;
    LaterCallback m_onLater;
    QPointer<LocaleController> m_locale;

    bool m_closable{false};
    bool m_codeShown{false}; // the code step was on screen at the last rebuild

    QLabel* m_errorLine{nullptr};
    PhoneEntrySection* m_entry{nullptr};
    PhoneCodeSection* m_code{nullptr};
    // Reverse SMS.
    QWidget* m_reverseSlot{nullptr};
    QVBoxLayout* m_reverseLayout{nullptr};
    QPointer<ReverseVerifyView> m_reverseView;
    // Success.
    QWidget* m_success{nullptr};
    QLabel* m_successIcon{nullptr};
    BidiText* m_successText{nullptr};
    QPushButton* m_done{nullptr};
};

} // namespace velmora
