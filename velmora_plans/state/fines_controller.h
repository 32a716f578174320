#pragma once

#include "velmora_restaurant/orders/domain/restaurant_fine.h"

#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

namespace velmora {

class OrdersController;

// The fines page's list: the restaurant's fines as the orders controller fetches them, loaded when
// the page is first shown and again on Retry. Nothing is kept between loads.
class FinesController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(FinesController)

public:
    // `orders` must outlive the controller.
    explicit FinesController(OrdersController& orders, QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    // In the server's order.
    const QList<RestaurantFine>& fines() const { return m_fines; }

    void load();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> doLoad(quint64 generation);

    OrdersController& m_orders;
    bool m_loading{false};
    bool m_failed{false};
    QList<RestaurantFine> m_fines;
    quint64 m_generation{0};
};

} // namespace velmora
