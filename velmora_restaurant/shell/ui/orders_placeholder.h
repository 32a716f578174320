#pragma once

#include <QWidget>

class QLabel;

namespace velmora {

class LocaleController;
class OrdersController;
class ProgressSpinner;

// What shows in place of the board (and of every tab of the home) until the orders controller
// knows the restaurant: a spinner while it loads, else the error's sentence (key "orders-error"),
// "No restaurant is linked to your account." when there is no error.
class OrdersPlaceholder : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(OrdersPlaceholder)

public:
    OrdersPlaceholder(const OrdersController& orders, const LocaleController& locale, QWidget* parent = nullptr);

    // `waiting`: the home waits for something besides the orders; shown as loading.
    void rebuild(bool waiting);

private:
    const OrdersController& m_orders;
    const LocaleController& m_locale;
    ProgressSpinner* m_spinner{nullptr};
    QLabel* m_error{nullptr};
};

} // namespace velmora
