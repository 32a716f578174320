/*
 * Asks for one sales report per restaurant over the same days, keeps only the totals of each and
 * publishes the whole list in one step. Each load takes a new sequence number, and after its waits
 * it writes its outcome only if that number is still the latest. Listeners are told twice, when
 * loading starts and when the results are in; the previous results stay readable in between.
 */
#include "velmora_restaurant/finance/state/aggregate_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/finance/data/reports_api.h"
#include "velmora_restaurant/finance/domain/finance_log_tag.h"
#include "velmora_restaurant/finance/state/finance_controller.h"

#include <QDebug>
#include <QPointer>

#include <exception>
#include <vector>

namespace velmora {

AggregateController::AggregateController(ReportsApi& api, QList<RestaurantRef> restaurants, const Clock& clock,
                                         QObject* parent)
    : DisposableNotifier{parent}, m_api{api}, m_restaurants{std::move(restaurants)}, m_clock{clock}
{
}

DayRange AggregateController::dates() const
{
    const QDateTime now = m_clock.now().toLocalTime();
    constexpr qint64 kDay = 24 * 60 * 60;
    // Both ends count, so seven days go back six: on 10 March the week runs from 4 to 10 March.
    qint64 back = 0;
    if (m_range == AggregateRange::week)
        back = 6 * kDay;
    else if (m_range == AggregateRange::month)
        back = 29 * kDay;
    return {FinanceController::iso(now.addSecs(-back).date()), FinanceController::iso(now.date())};
}

void AggregateController::dispose()
{
    stopNotifying();
}

void AggregateController::reload(std::optional<AggregateRange> range)
{
    launchTask(load(range), kFinanceLogTag, this);
}

QCoro::Task<> AggregateController::load(std::optional<AggregateRange> range)
{
    // The controller can be destroyed while answers are awaited, so members are reached through
    // `self` after the loop.
    QPointer<AggregateController> self(this);
    if (range)
        m_range = *range;
    const quint64 number = ++m_seq;
    m_loading = true;
    notify();
    // The days are worked out once, so all requests cover the same dates even if midnight passes.
    // The loop below works on local copies and touches no member.
    const DayRange days = dates();
    const QList<RestaurantRef> restaurants = m_restaurants;
    ReportsApi& api = m_api;
    // Every request leaves now; their answers are then taken in the restaurants' order.
    std::vector<QCoro::Task<SalesReport>> requests;
    requests.reserve(size_t(restaurants.size()));
    for (const RestaurantRef& restaurant : restaurants)
        requests.push_back(api.salesReport(restaurant.id, days.from, days.to, QStringLiteral("day")));
    QList<RestaurantSales> outcomes;
    for (qsizetype i = 0; i < restaurants.size(); ++i) {
        // The totals start out absent and are set only by a report that was read; the handlers
        // below need only leave them so.
        RestaurantSales outcome{restaurants[i], std::nullopt};
        try {
            // A failed request throws here, at its own await, so the `try` sits inside the loop
            // and costs one restaurant and not the list.
            const SalesReport report = co_await std::move(requests[size_t(i)]);
            outcome.totals = report.totals;
        } catch (const ApiException&) {
            // Refused, failed or out of reach: this restaurant is unavailable, the others stand.
        } catch (const std::exception& error) {
            // An answer that is no sales report: unavailable too, rather than the whole load lost.
            qDebug().noquote() << kFinanceLogTag << "sales report of" << restaurants[i].id
                               << "could not be read:" << error.what();
        } catch (...) {
            qDebug().noquote() << kFinanceLogTag << "sales report of" << restaurants[i].id << "failed";
        }
        outcomes.append(std::move(outcome));
    }
    // A newer load owns the state: this one changes nothing.
    if (!self || self->m_seq != number)
        co_return;
    self->m_results = std::move(outcomes);
    self->m_loading = false;
    self->notify();
}

} // namespace velmora
