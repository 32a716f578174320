#pragma once

#include "velmora_foundation/core/restaurant/restaurant_ref.h"
#include "velmora_restaurant/finance/domain/sales_report.h"

#include <QList>

#include <optional>

namespace velmora {

// The periods the all-restaurants report offers, in the order it shows them.
enum class AggregateRange { today, week, month };

// One restaurant's outcome in the all-restaurants report: its totals, or none when its figures
// could not be had.
struct RestaurantSales
{
    RestaurantRef restaurant;
    std::optional<SalesReport::Totals> totals;

    bool operator==(const RestaurantSales&) const = default;
};

// The sums over the restaurants with figures, and how many had none.
struct AggregateTotals
{
    qint64 salesMinor{0};
    qint64 orders{0};
    int unavailable{0};

    // Sales per order, the half rounded away from zero; none without orders.
    std::optional<qint64> avgOrderMinor() const;

    bool operator==(const AggregateTotals&) const = default;
};

AggregateTotals sumSales(const QList<RestaurantSales>& results);

// The restaurants in which the user's own roles let him manage (owner or manager; no role listed
// counts as every role), in the order given.
QList<RestaurantRef> managedRestaurants(const QList<RestaurantRef>& restaurants);

} // namespace velmora
