#pragma once

#include "velmora_restaurant/counter/ui/pos_dialog_shell.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QLineEdit;

namespace velmora {

// Asks an owner or a manager for their PIN on the cashier's screen, after the platform asked for
// approval or refused a wrong PIN.
//
// Keys: "pin-hint", "pin-wrong" (only after a wrong PIN), "pin-field", and the frame's
// "pin-cancel" and "pin-confirm".
class ManagerPinDialog : public PosDialogShell
{
    Q_OBJECT
    Q_DISABLE_COPY(ManagerPinDialog)

public:
    // The widest the content gets.
    static constexpr int kWidth = 340;
    static constexpr int kMinLength = 4;
    static constexpr int kMaxLength = 6;

    ManagerPinDialog(QWidget* context, const QString& languageCode, bool wrongPin);

    // The PIN once confirmed; none when it is shorter than a PIN can be.
    std::optional<QString> pin() const;

private:
    QLineEdit* m_field{nullptr};
};

// Shows the PIN dialog over the window of `context`; the typed PIN, or none when the dialog was
// left or the PIN has fewer than four digits. `wrongPin` adds the line that says the last PIN was
// wrong.
QCoro::Task<std::optional<QString>> askManagerPin(QWidget* context, QString languageCode, bool wrongPin);

} // namespace velmora
