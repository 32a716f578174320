#pragma once

#include "velmora_restaurant/counter/domain/pos_shift.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/ui/pos_dialog_shell.h"
#include "velmora_restaurant/counter/ui/pos_field.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;

namespace velmora {

class PosController;

// "Close shift": the drawer counted against what the platform expects, with the difference as the
// count is typed. Shows the figures of `shift` as they were when it opened. A shift closed on
// another device meanwhile is told as such, and the counter's shift is reloaded.
class CloseShiftDialog : public PosDialogShell
{
    Q_OBJECT
    Q_DISABLE_COPY(CloseShiftDialog)

public:
    // The widest the content gets.
    static constexpr int kWidth = 400;
    CloseShiftDialog(QWidget* context, PosController& controller, PosShift shift, const QString& languageCode);

    // The shift as the platform closed it; none until then.
    std::optional<PosShift> closed() const { return m_closed; }

private:
    void counted();
    // The counter's shift is no longer this one.
    bool goneElsewhere() const;
    void sayGone();
    void submit();
    QCoro::Task<> send(qint64 countedMinor, QString note);

    QPointer<PosController> m_controller;
    PosShift m_shift;
    PosStrings m_strings;
    QWidget* m_differenceRow{nullptr};
    QLabel* m_difference{nullptr};
    PosField m_counted;
    PosField m_note;
    std::optional<PosShift> m_closed;
    bool m_gone{false};
};

// Reloads the shift, then shows the close-shift dialog over `context`: the closed shift, or none
// when no shift is open, the context went away meanwhile, or the dialog was left.
QCoro::Task<std::optional<PosShift>> showCloseShift(QWidget* context, PosController& controller, QString languageCode);

} // namespace velmora
