/*
 * Stands in for the orders with a centred spinner or an error text, of which rebuild() shows
 * exactly one. It keeps references to the orders and locale controllers and connects to no signal,
 * so its owner must call rebuild() again when either changes, and both must outlive it.
 */
#include "velmora_restaurant/shell/ui/orders_placeholder.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_restaurant/orders/l10n/order_labels.h"
#include "velmora_restaurant/orders/state/orders_controller.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

OrdersPlaceholder::OrdersPlaceholder(const OrdersController& orders, const LocaleController& locale, QWidget* parent)
    : QWidget(parent), m_orders(orders), m_locale(locale)
{
    setObjectName(QStringLiteral("orders-placeholder"));
    auto* column = new QVBoxLayout(this);
    column->addStretch();
    m_spinner = new ProgressSpinner(40, 4, this);
    column->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("orders-error"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    column->addWidget(m_error);
    column->addStretch();
    rebuild(false);
}

void OrdersPlaceholder::rebuild(bool waiting)
{
    const bool loading = waiting || m_orders.loading();
    m_spinner->setVisible(loading);
    m_error->setVisible(!loading);
    if (!loading) {
        // With neither loading nor an error the label would have nothing to say, so none is turned
        // into noRestaurant before the text is looked up.
        const OrdersError error = m_orders.error() == OrdersError::none ? OrdersError::noRestaurant : m_orders.error();
        m_error->setText(ordersErrorText(m_locale.l10n(), error));
    }
}

} // namespace velmora
