#pragma once

#include "velmora_foundation/core/restaurant/staff_role.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_restaurant/team/domain/staff_form_check.h"
#include "velmora_restaurant/team/domain/staff_member.h"

#include <QDialog>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QLineEdit;

namespace velmora {

class ChoiceChips;
class LocaleController;
class PinToggle;
class StaffController;

// The form that adds a member (name, phone, role, PIN) or edits one (name, role, a new PIN; the
// phone of a member is not changed). Its own check asks for a name of at least 2 characters and a
// phone of at least 6 when adding; the platform judges the rest. It stays open when the platform
// refuses, with the controller's error under the fields and everything typed kept, and closes once
// the change is stored. Save waits while the controller is busy.
class StaffDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(StaffDialog)

public:
    static constexpr const char* key = "staff-dialog";
    static constexpr const char* nameKey = "staff-name";
    static constexpr const char* phoneKey = "staff-phone";
    static constexpr const char* pinKey = "staff-pin";
    static constexpr const char* pinToggleKey = "staff-pin-toggle";
    static constexpr const char* invalidKey = "staff-invalid";
    static constexpr const char* errorKey = "staff-save-error";
    static constexpr const char* saveKey = "staff-save";
    static constexpr int maxPinLength = 6;

    // `member` none: a new member. `controller` and `locale` must outlive the dialog.
    StaffDialog(StaffController& controller, std::optional<StaffMember> member, LocaleController& locale,
                QWidget* parent = nullptr);
    ~StaffDialog() override;

    StaffRole role() const { return m_role; }

    void rebuild();

private:
    void save();
    // The name and phone as typed, checked.
    StaffFormCheck checkTyped() const;
    // After a refused attempt the message follows the typing: a field fixed leaves it.
    void recheck();
    QCoro::Task<> runAdd(QString name, QString phone, QString pin, StaffRole role);
    QCoro::Task<> runUpdate(QString userId, std::optional<QString> name, QString pin, std::optional<StaffRole> role);
    void finish(bool stored);

    StaffController& m_controller;
    std::optional<StaffMember> m_member;
    LocaleController& m_locale;
    StaffRole m_role;
    bool m_showPin{false};
    // A save attempt failed the check: from then on the message says what is still wrong.
    bool m_invalid{false};
    StaffFormCheck m_check;

    DialogFrame m_frame;
    QLabel* m_nameLabel{nullptr};
    QLineEdit* m_name{nullptr};
    QLabel* m_phoneLabel{nullptr};
    QLineEdit* m_phone{nullptr};
    QLabel* m_roleLabel{nullptr};
    ChoiceChips* m_roles{nullptr};
    QLabel* m_pinLabel{nullptr};
    QLineEdit* m_pin{nullptr};
    PinToggle* m_pinToggle{nullptr};
    QLabel* m_pinHint{nullptr};
    QLabel* m_invalidLabel{nullptr};
    QLabel* m_error{nullptr};
};

} // namespace velmora
