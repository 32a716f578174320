/*
 * Adds up the sales of several restaurants and picks the restaurants that may be included by role.
 * Sums and average stay in integer minor units.
 */
#include "velmora_restaurant/finance/domain/aggregate_sales.h"

#include "velmora_foundation/core/restaurant/permissions.h"

namespace velmora {

std::optional<qint64> AggregateTotals::avgOrderMinor() const
{
    if (orders <= 0)
        return std::nullopt;
    // Division truncates toward zero and the remainder keeps the sign of the sales: 1001 over 2
    // gives 500 rest 1, so 501, and -1001 gives -501.
    qint64 average = salesMinor / orders;
    const qint64 rest = salesMinor % orders;
    // Integers only: a remainder of half the divisor or more rounds away from zero.
    if (2 * (rest < 0 ? -rest : rest) >= orders)
        average += salesMinor < 0 ? -1 : 1;
    return average;
}

AggregateTotals sumSales(const QList<RestaurantSales>& results)
{
    AggregateTotals sum;
    for (const RestaurantSales& result : results) {
        if (!result.totals) {
            // Counted apart, not summed as zero sales.
            ++sum.unavailable;
            continue;
        }
        sum.salesMinor += result.totals->salesMinor;
        sum.orders += result.totals->ordersCount;
    }
    return sum;
}

QList<RestaurantRef> managedRestaurants(const QList<RestaurantRef>& restaurants)
{
    QList<RestaurantRef> managed;
    for (const RestaurantRef& restaurant : restaurants) {
        if (Permissions(restaurant.roles).manage())
            managed.append(restaurant);
    }
    return managed;
}

} // namespace velmora
