#pragma once

#include <QObject>
#include <QString>

namespace velmora {

class ObjectSet;
class OrdersController;

// Prints what an order accepted in this restaurant needs, wherever it was accepted (the board, its
// detail screen, the table board): a kitchen that works from paper gets its ticket first, then the
// receipt when the receipt settings print it by themselves. It finds the kitchen display and the
// print service among the session's controllers when an order is accepted; nothing prints after
// dispose().
class AcceptPrinting : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(AcceptPrinting)

public:
    // Both must outlive this.
    AcceptPrinting(OrdersController& orders, const ObjectSet& controllers, QObject* parent = nullptr);

    void dispose();

private:
    void print(const QString& orderId);

    OrdersController& m_orders;
    const ObjectSet& m_controllers;
    bool m_disposed{false};
};

} // namespace velmora
