#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace velmora {

class OrdersController;
struct Order;

// The banner of a delivery that found no driver, with a button that asks the platform to search
// again; the button is disabled while an action on the order runs.
class NoDriverBanner : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(NoDriverBanner)

public:
    explicit NoDriverBanner(OrdersController& orders, QWidget* parent = nullptr);

    void setOrder(const Order& order, const QString& language);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void retry();

    OrdersController& m_orders;
    QString m_orderId;
    QLabel* m_icon{nullptr};
    QLabel* m_text{nullptr};
    QPushButton* m_retry{nullptr};
};

} // namespace velmora
