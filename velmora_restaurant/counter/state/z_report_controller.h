#pragma once

#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_restaurant/counter/domain/z_report.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class PosController;

// What the Z report dialog shows: the report of the chosen day (the server's current business day
// until a day is chosen), loading, or why it could not be loaded. The latest request wins: an
// answer for a day no longer chosen is dropped.
class ZReportController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ZReportController)

public:
    // `counter` may go first: loads then stop.
    explicit ZReportController(PosController& counter, QObject* parent = nullptr);

    // "yyyy-MM-dd", or none for the current business day.
    const std::optional<QString>& date() const { return m_date; }
    const std::optional<ZReport>& report() const { return m_report; }
    // Why the last load failed: no connection, not allowed, a server fault...
    const std::optional<ActionFailKind>& failure() const { return m_failure; }
    bool loading() const { return m_loading; }

    // Loads the report of the chosen day again.
    void load();
    // Chooses a day and loads its report.
    void choose(const QDate& day);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> doLoad(std::optional<QString> date, quint64 generation);

    QPointer<PosController> m_counter;
    std::optional<QString> m_date;
    std::optional<ZReport> m_report;
    std::optional<ActionFailKind> m_failure;
    bool m_loading{false};
    quint64 m_generation{0};
};

} // namespace velmora
