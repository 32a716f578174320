#pragma once

#include "velmora_restaurant/orders/domain/restaurant_fine.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>

namespace velmora {

// How the order board reads a restaurant's fines. The plans package serves them and stands above
// this one: it adds the reader to the run's services beside its API.
struct FinesRead
{
    std::function<QCoro::Task<QList<RestaurantFine>>(QString restaurantId)> fines;
};

} // namespace velmora
