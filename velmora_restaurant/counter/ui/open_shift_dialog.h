#pragma once

#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/ui/pos_dialog_shell.h"
#include "velmora_restaurant/counter/ui/pos_field.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace velmora {

class PosController;

// "Open shift": the float counted into the drawer ("0" at first). The shift opens only online:
// without a connection the dialog says so and stays open with what was typed.
class OpenShiftDialog : public PosDialogShell
{
    Q_OBJECT
    Q_DISABLE_COPY(OpenShiftDialog)

public:
    // The widest the content gets.
    static constexpr int kWidth = 360;
    OpenShiftDialog(QWidget* context, PosController& controller, const QString& languageCode);

private:
    void submit();
    QCoro::Task<> send(qint64 floatMinor);

    QPointer<PosController> m_controller;
    PosStrings m_strings;
    PosField m_float;
};

// Shows the open-shift dialog over `context`; completes when it closes.
QCoro::Task<> showOpenShift(QWidget* context, PosController& controller, QString languageCode);

} // namespace velmora
