#pragma once

#include "velmora_foundation/core/restaurant/restaurant_ref.h"
#include "velmora_foundation/core/tasks/disposable_notifier.h"
#include "velmora_restaurant/finance/domain/aggregate_sales.h"
#include "velmora_restaurant/finance/domain/day_range.h"

#include <QList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class Clock;
class ReportsApi;

// The sales of several restaurants side by side for today, the last 7 or the last 30 days of the
// computer's own calendar: one sales report per restaurant, all asked at once. A restaurant whose
// report cannot be had is unavailable and the others stand. The latest load wins.
class AggregateController : public DisposableNotifier
{
    Q_OBJECT
    Q_DISABLE_COPY(AggregateController)

public:
    // `api` and `clock` must outlive the controller. Nothing is sent at construction.
    AggregateController(ReportsApi& api, QList<RestaurantRef> restaurants, const Clock& clock,
                        QObject* parent = nullptr);

    const QList<RestaurantRef>& restaurants() const { return m_restaurants; }
    AggregateRange range() const { return m_range; }
    // One outcome per restaurant, in the order of restaurants(); empty before the first answers.
    const QList<RestaurantSales>& results() const { return m_results; }
    bool loading() const { return m_loading; }
    AggregateTotals totals() const { return sumSales(m_results); }
    // The days of the current range: "yyyy-MM-dd" of the local date, and of 6 or 29 days before.
    DayRange dates() const;

    // Loads the range given (else the current one) for every restaurant at once; ends when all
    // have answered and never fails.
    QCoro::Task<> load(std::optional<AggregateRange> range = std::nullopt);
    // The same without waiting.
    void reload(std::optional<AggregateRange> range = std::nullopt);

    // No notification is sent afterwards; loads still running end silently.
    void dispose();

private:
    ReportsApi& m_api;
    QList<RestaurantRef> m_restaurants;
    const Clock& m_clock;
    AggregateRange m_range{AggregateRange::today};
    QList<RestaurantSales> m_results;
    bool m_loading{false};
    quint64 m_seq{0};
};

} // namespace velmora
