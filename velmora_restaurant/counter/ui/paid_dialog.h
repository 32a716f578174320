#pragma once

#include "velmora_restaurant/counter/domain/pos_order.h"
#include "velmora_restaurant/counter/ui/pos_dialog_shell.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace velmora {

// Tells the cashier an order is paid in full, with the change to hand back. "Print receipt" prints
// it again each time and leaves the dialog open; "New order" closes it.
class PaidDialog : public PosDialogShell
{
    Q_OBJECT
    Q_DISABLE_COPY(PaidDialog)

public:
    // The widest the content gets.
    static constexpr int kWidth = 400;
    // Test keys; the frame's are "paid-dialog", "paid-title" and "paid-confirm" (New order).
    static constexpr const char* iconKey = "paid-icon";
    static constexpr const char* orderKey = "paid-order";
    static constexpr const char* changeKey = "paid-change";
    static constexpr const char* printKey = "paid-print";

    PaidDialog(QWidget* context, const PosOrder& order, qint64 changeMinor, std::function<void()> printReceipt,
               const QString& languageCode);
};

// Shows the paid dialog over the window of `context` in `languageCode` (empty: the interface
// language) until the cashier closes it.
QCoro::Task<> showPaidDialog(QWidget* context, PosOrder order, qint64 changeMinor, std::function<void()> printReceipt,
                             QString languageCode = {});

} // namespace velmora
