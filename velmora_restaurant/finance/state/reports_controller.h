#pragma once

#include "velmora_foundation/core/tasks/disposable_notifier.h"
#include "velmora_restaurant/finance/data/report_error.h"
#include "velmora_restaurant/finance/domain/day_range.h"
#include "velmora_restaurant/finance/domain/report_preset.h"
#include "velmora_restaurant/finance/domain/sales_report.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class Clock;
class ReportsApi;

// The sales report of one restaurant: the chosen range on the Algiers calendar and its grouping
// by day or by week, the last report received and how the last load ended. The latest load wins,
// whatever the order of the answers; a failure keeps the last report.
class ReportsController : public DisposableNotifier
{
    Q_OBJECT
    Q_DISABLE_COPY(ReportsController)

public:
    // `api` and `clock` must outlive the controller. Nothing is sent at construction; the page
    // shows progress until the first answer.
    ReportsController(ReportsApi& api, QString restaurantId, const Clock& clock, QObject* parent = nullptr);

    ReportsApi& api() const { return m_api; }
    const QString& restaurantId() const { return m_restaurantId; }
    ReportPreset preset() const { return m_preset; }
    // "day" or "week".
    const QString& group() const { return m_group; }
    const std::optional<SalesReport>& report() const { return m_report; }
    bool loading() const { return m_loading; }
    ReportError error() const { return m_error; }
    // The platform's words when it refused the period (`periodRefused`).
    const QString& refusal() const { return m_refusal; }
    // The range's first and last day, computed at each read.
    DayRange range() const;

    // Loads the report of the current range; ends when the state is updated and never fails.
    QCoro::Task<> load();
    // Chooses a preset (the same one again reloads too); "Last 12 weeks" groups by week, the others
    // by day. Returns at once.
    void select(ReportPreset preset);
    // Another grouping reloads; the same one does nothing.
    void setGroup(QString group);
    // A custom range of two "yyyy-MM-dd" days, keeping the grouping.
    void setCustom(QString from, QString to);

    // No notification is sent afterwards; a load still running ends silently.
    void dispose();

private:
    void reload();

    ReportsApi& m_api;
    QString m_restaurantId;
    const Clock& m_clock;
    ReportPreset m_preset{ReportPreset::week};
    QString m_group{QStringLiteral("day")};
    std::optional<QString> m_customFrom;
    std::optional<QString> m_customTo;
    std::optional<SalesReport> m_report;
    bool m_loading{true};
    ReportError m_error{ReportError::none};
    QString m_refusal;
    quint64 m_seq{0};
};

} // namespace velmora
