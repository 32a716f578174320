#pragma once

#include "velmora_foundation/core/tasks/rerun_on_request.h"
#include "velmora_restaurant/counter/domain/pos_shift.h"
#include "velmora_restaurant/counter/domain/z_report.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class PosConnection;

// The counter's cash shift: the one open now, opening and closing it, cash put in or taken out,
// and the Z report of a day. Every action is sent directly, never queued.
class PosShiftState : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PosShiftState)

public:
    // `link` must outlive it.
    explicit PosShiftState(PosConnection& link, QObject* parent = nullptr);

    const std::optional<PosShift>& shift() const { return m_shift; }

    // Reloads the open shift; asked while a reload runs, it reloads once more after it.
    QCoro::Task<> refreshShift();
    QCoro::Task<> openShift(qint64 openingFloatMinor);
    // Throws ActionFailure noShift when no shift is open (closed elsewhere meanwhile).
    QCoro::Task<PosShift> closeShift(qint64 countedMinor, QString note);
    // `kind` "IN" or "OUT".
    QCoro::Task<> cashMove(QString kind, qint64 amountMinor, QString reason);
    // The Z report of this restaurant for a day (year-month-day), or the current business day.
    // Throws ActionFailure.
    QCoro::Task<ZReport> zReport(std::optional<QString> date);

private:
    QCoro::Task<> loadShift();

    PosConnection& m_link;
    std::optional<PosShift> m_shift;
    RerunOnRequest m_reload;
};

} // namespace velmora
