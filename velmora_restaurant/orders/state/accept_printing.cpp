/*
 * Passes each accepted order to the print service, with one flag for the kitchen ticket and one
 * for the receipt. The service and the kitchen display are looked up at every acceptance, so
 * neither has to exist when this object is built, and without a print service nothing happens.
 */
#include "velmora_restaurant/orders/state/accept_printing.h"

#include "velmora_foundation/core/app/object_set.h"
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/printing/state/print_service.h"

namespace velmora {

AcceptPrinting::AcceptPrinting(OrdersController& orders, const ObjectSet& controllers, QObject* parent)
    : QObject(parent), m_orders(orders), m_controllers(controllers)
{
    connect(&m_orders, &OrdersController::accepted, this, &AcceptPrinting::print);
}

void AcceptPrinting::dispose()
{
    m_disposed = true;
    disconnect(&m_orders, nullptr, this, nullptr);
}

void AcceptPrinting::print(const QString& orderId)
{
    if (m_disposed)
        return;
    PrintService* printing = m_controllers.find<PrintService>();
    if (!printing)
        return;
    // A print-only kitchen works from the paper: its ticket comes before the receipt.
    const KitchenController* kitchen = m_controllers.find<KitchenController>();
    // Without a kitchen display no ticket is asked for. The receipt needs both the setting and an
    // order that can still be found by its id.
    printing->printInTurnLater(orderId, kitchen && kitchen->printOnly(),
                               m_orders.receiptPrefs().autoPrint() && m_orders.find(orderId));
}

} // namespace velmora
