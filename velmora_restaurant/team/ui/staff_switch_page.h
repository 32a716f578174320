#pragma once

#include "velmora_foundation/ui/titled_page.h"
#include "velmora_restaurant/team/domain/staff_member.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QPushButton;

namespace velmora {

class ChoiceChips;
class LocaleController;
class PinKeypad;
class PinToggle;
class ProgressSpinner;
class StaffController;

// "Switch employee": the person at the machine picks their name among the members who can switch
// in by PIN (a locked PIN's chip is disabled), types the PIN on the keypad (dots, or the digits
// when shown) and signs in. Digits come only from the keypad, at most 6, none while a sign-in
// runs; "Sign in" needs 4. A refused PIN empties what was typed and says why under the display.
// A PIN accepted stores the member's session; the controller then tells its owner, the home, which
// closes this page with the others over it and becomes the member's: that happens also when this
// page was closed before the answer came.
class StaffSwitchPage : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(StaffSwitchPage)

public:
    static constexpr const char* key = "staff-switch-page";
    static constexpr const char* errorKey = "switch-error";
    static constexpr const char* planKey = "switch-plan";
    static constexpr const char* noneKey = "switch-none";
    static constexpr const char* pinErrorKey = "switch-pin-error";
    static constexpr const char* submitKey = "switch-submit";
    static constexpr const char* visibleKey = "pin-visible";
    static constexpr const char* toggleKey = "pin-toggle";
    static constexpr int maxDigits = 6;
    static constexpr int minDigits = 4;
    static constexpr int columnWidth = 420;

    // `controller` and `locale` must outlive the page. Loads the roster into the controller.
    StaffSwitchPage(StaffController& controller, LocaleController& locale, QWidget* parent = nullptr);
    ~StaffSwitchPage() override;

    const std::optional<StaffMember>& chosen() const { return m_chosen; }
    const QString& typed() const { return m_pin; }

    void rebuild();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(const StaffMember& member);
    void digit(const QString& digit);
    void backspace();
    void submit();
    QCoro::Task<> runSubmit(QString userId, QString pin);
    void rebuildChips(const QString& language);
    // The chip of the member at `index` of the chips' list, disabled and faded when their PIN is locked.
    void addChip(int index);
    void rebuildDisplay(const QString& language);
    // Holds the error line at the height of the tallest refusal at its width.
    void keepErrorRoom();

    StaffController& m_controller;
    LocaleController& m_locale;
    std::optional<StaffMember> m_chosen;
    QString m_pin;
    bool m_showPin{false};

    ProgressSpinner* m_spinner{nullptr};
    QLabel* m_error{nullptr};
    // To the plan page, when the plan locks the staff.
    QPushButton* m_plan{nullptr};
    QLabel* m_none{nullptr};
    QWidget* m_content{nullptr};
    QLabel* m_pick{nullptr};
    QWidget* m_chipsHolder{nullptr};
    ChoiceChips* m_chips{nullptr};
    QWidget* m_chosenArea{nullptr};
    QLabel* m_visible{nullptr};
    QWidget* m_dots{nullptr};
    QList<QLabel*> m_dotLabels;
    PinToggle* m_toggle{nullptr};
    QLabel* m_pinError{nullptr};
    PinKeypad* m_keypad{nullptr};
    QPushButton* m_submit{nullptr};
    // The members and language the chips were made for.
    std::optional<QList<StaffMember>> m_chipsFor;
    QString m_chipsIn;
};

} // namespace velmora
