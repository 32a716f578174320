#pragma once

#include "velmora_restaurant/counter/ui/pos_dialog_shell.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QLineEdit;

namespace velmora {

// Asks the reason recorded with an action that cannot be undone, such as cancelling an order.
//
// Keys: "reason-hint" (only with a hint), "reason-field", "reason-error", and the frame's
// "reason-cancel" and "reason-confirm".
class ReasonDialog : public PosDialogShell
{
    Q_OBJECT
    Q_DISABLE_COPY(ReasonDialog)

public:
    // The widest the content gets.
    static constexpr int kWidth = 380;
    static constexpr int kMinLength = 2;
    static constexpr int kMaxLength = 200;

    // An empty `confirmLabel` reads "Confirm".
    ReasonDialog(QWidget* context, const QString& languageCode, const QString& title, const QString& hint,
                 const QString& confirmLabel);

    // The trimmed reason once confirmed.
    std::optional<QString> reason() const { return m_reason; }

private:
    void submit();

    QLineEdit* m_field{nullptr};
    QLabel* m_error{nullptr};
    std::optional<QString> m_reason;
};

// Shows the reason dialog over the window of `context`; the trimmed reason (two characters at
// least), or none when the cashier goes back. `hint`, when not empty, is shown above the field.
QCoro::Task<std::optional<QString>> askReason(QWidget* context, QString languageCode, QString title, QString hint = {},
                                              QString confirmLabel = {});

} // namespace velmora
