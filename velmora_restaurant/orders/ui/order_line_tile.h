#pragma once

#include "velmora_restaurant/orders/domain/order.h"

#include <QString>
#include <QWidget>

namespace velmora {

class OrdersController;

// One line of the detail screen: quantity, name, size, extras, note, and for money roles the line
// total; when the line may lose units, a button that opens the adjust dialog.
class OrderLineTile : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(OrderLineTile)

public:
    // `editable`: live mode, where adjustments are offered.
    OrderLineTile(const OrderLine& line, const Order& order, bool editable, OrdersController& orders,
                  const QString& language, QWidget* parent = nullptr);

    // Whether the line offers the remove-or-reduce button.
    static bool adjustable(const OrderLine& line, const Order& order, bool editable, bool moneyRole);

private:
    void openAdjust();

    OrderLine m_line;
    Order m_order;
    OrdersController& m_orders;
    QString m_language;
};

} // namespace velmora
