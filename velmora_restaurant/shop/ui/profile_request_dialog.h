#pragma once

#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_restaurant/shop/domain/profile_changes.h"
#include "velmora_restaurant/shop/domain/profile_values.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;

namespace velmora {

class LocaleController;
class ProfileRequestController;

// The details change request: the five values prefilled with those in force, checked against them
// before anything is sent (only what changed goes), then sent through the page's controller. Closes
// as accepted once the platform took the request; stays open with the reason after a refusal.
class ProfileRequestDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(ProfileRequestDialog)

public:
    // Test keys; the frame's title and Cancel are "profile-dialog-title" and "profile-dialog-cancel".
    static constexpr const char* key = "profile-dialog";
    static constexpr const char* nameKey = "profile-field-name";
    static constexpr const char* nameFrKey = "profile-field-name-fr";
    static constexpr const char* nameEnKey = "profile-field-name-en";
    static constexpr const char* addressKey = "profile-field-address";
    static constexpr const char* phoneKey = "profile-field-phone";
    static constexpr const char* invalidKey = "profile-invalid";
    static constexpr const char* errorKey = "profile-send-error";
    static constexpr const char* sendKey = "profile-send";

    // `controller` and `locale` must outlive the dialog.
    ProfileRequestDialog(ProfileRequestController& controller, ProfileValues current, LocaleController& locale,
                         QWidget* parent = nullptr);
    ~ProfileRequestDialog() override;

private:
    QString language() const;
    ProfileForm typed() const;
    void send();
    void rebuild();
    QCoro::Task<> runSend(ProfileChanges changes);

    ProfileRequestController& m_controller;
    ProfileValues m_current;
    LocaleController& m_locale;
    bool m_invalid{false};

    DialogFrame m_frame;
    QLabel* m_hint{nullptr};
    QList<QLabel*> m_labels;
    QLineEdit* m_name{nullptr};
    QLineEdit* m_nameFr{nullptr};
    QLineEdit* m_nameEn{nullptr};
    QLineEdit* m_address{nullptr};
    QLineEdit* m_phone{nullptr};
    QLabel* m_invalidText{nullptr};
    QLabel* m_errorText{nullptr};
};

} // namespace velmora
