#pragma once

#include "velmora_restaurant/counter/ui/pos_dialog_shell.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QLineEdit;

namespace velmora {

// Names a cart put on hold, so that the cashier finds it again among the held ones.
//
// Keys: "hold-field", and the frame's "hold-cancel" and "hold-confirm".
class HoldLabelDialog : public PosDialogShell
{
    Q_OBJECT
    Q_DISABLE_COPY(HoldLabelDialog)

public:
    // The widest the content gets.
    static constexpr int kWidth = 360;
    static constexpr int kMaxLength = 60;

    HoldLabelDialog(QWidget* context, const QString& languageCode);

    // The trimmed label, or the word "Hold" of the language when none was typed.
    std::optional<QString> label() const;

private:
    QLineEdit* m_field{nullptr};
};

// Shows the hold dialog over the window of `context`; the label, or none when the cashier goes
// back.
QCoro::Task<std::optional<QString>> askHoldLabel(QWidget* context, QString languageCode);

} // namespace velmora
