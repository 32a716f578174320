#pragma once

#include "velmora_auth/ui/phone_flow_mode.h"

#include <QString>
#include <QWidget>

#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class AuthV2Strings;
class BusyButton;

// The number entry of the phone screen: the help of the mode (with the paused-verification note),
// the current number in mode change, the new-number field with Continue, the sign-out notice and
// Later. It holds only the typed text; PhoneChangeScreen fills it with present() and reacts to its
// signals.
class PhoneEntrySection : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PhoneEntrySection)

public:
    struct Model
    {
        std::optional<QString> currentPhone; // international form
        bool emergencyActive{false};
        bool busy{false};
        bool canStart{false};
        bool laterOffered{false};
    };

    PhoneEntrySection(PhoneFlowMode mode, QWidget* parent = nullptr);
    ~PhoneEntrySection() override;

    QLineEdit* field() const { return m_newPhone; }
    void present(const Model& model, const AuthV2Strings& strings);
    void applyStyle(const QString& languageCode);

Q_SIGNALS:
    void edited();
    // Enter in the field or Continue.
    void returnPressed();
    void continueClicked();
    void laterClicked();

private:
    PhoneFlowMode m_mode;
    QLabel* m_modeHelp{nullptr};
    QLabel* m_emergencyNote{nullptr};
    QLabel* m_currentCaption{nullptr};
    QLabel* m_current{nullptr};
    QLabel* m_changeHelp{nullptr};
    QLabel* m_newPhoneCaption{nullptr};
    QLineEdit* m_newPhone{nullptr};
    QAction* m_phoneIcon{nullptr};
    BusyButton* m_continue{nullptr};
    QLabel* m_signOutOthers{nullptr};
    QPushButton* m_later{nullptr};
};

} // namespace velmora
