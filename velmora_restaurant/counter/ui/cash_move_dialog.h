#pragma once

#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/ui/pos_dialog_shell.h"
#include "velmora_restaurant/counter/ui/pos_field.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

class QPushButton;

namespace velmora {

class PosController;

// "Cash movement": cash put into the drawer or taken out of it, with its reason. Online only.
class CashMoveDialog : public PosDialogShell
{
    Q_OBJECT
    Q_DISABLE_COPY(CashMoveDialog)

public:
    // The widest the content gets.
    static constexpr int kWidth = 380;
    CashMoveDialog(QWidget* context, PosController& controller, const QString& languageCode);

    // "IN" or "OUT" ("OUT" when the dialog opens).
    QString kind() const;

private:
    void choose(bool in);
    void submit();
    QCoro::Task<> send(QString kind, qint64 amountMinor, QString reason);

    QPointer<PosController> m_controller;
    PosStrings m_strings;
    QPushButton* m_in{nullptr};
    QPushButton* m_out{nullptr};
    PosField m_amount;
    PosField m_reason;
};

// Shows the cash movement dialog over `context`; completes when it closes.
QCoro::Task<> showCashMove(QWidget* context, PosController& controller, QString languageCode);

} // namespace velmora
