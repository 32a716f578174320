#pragma once

#include "velmora_restaurant/orders/domain/adjust_choice.h"
#include "velmora_restaurant/orders/domain/order.h"

#include <QDialog>
#include <QString>

#include <qcoro/qcorotask.h>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class OrdersController;

// Removes units of one order line that cannot be served, with a reason and a note: how many go
// (at most what leaves the order one unit), their value, and why. The title names the order
// (`heading`, see orderHeading()).
class AdjustDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(AdjustDialog)

public:
    AdjustDialog(const Order& order, const OrderLine& line, const QString& language, const QString& heading,
                 QWidget* parent = nullptr);

    int quantity() const { return m_qty; }
    // The answer once accepted.
    AdjustChoice choice() const;

private:
    void step(int delta);
    void showQuantity();

    OrderLine m_line;
    QString m_language;
    int m_max;
    int m_qty;
    AdjustReason m_reason{AdjustReason::outOfStock};
    QPushButton* m_minus{nullptr};
    QPushButton* m_plus{nullptr};
    QLabel* m_qtyLabel{nullptr};
    QLabel* m_amount{nullptr};
    QLineEdit* m_note{nullptr};
};

// Shows the adjust dialog for `line` over `context`'s window; when it closes with a choice, sends
// it through the controller and tells the outcome in a notice ("Order updated." or the error).
QCoro::Task<> openAdjustDialog(QWidget* context, OrdersController* orders, Order order, OrderLine line,
                               QString language);

} // namespace velmora
