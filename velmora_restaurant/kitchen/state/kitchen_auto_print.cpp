/*
 * Looks through the open tickets at each answer of the KitchenController and asks the PrintService
 * for those PrintedKitchenTickets does not know.
 */
#include "velmora_restaurant/kitchen/state/kitchen_auto_print.h"

#include "velmora_restaurant/kitchen/state/kitchen_controller.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"
#include "velmora_restaurant/printing/data/printed_kitchen_tickets.h"
#include "velmora_restaurant/printing/state/print_service.h"

namespace velmora {

KitchenAutoPrint::KitchenAutoPrint(KitchenController& kitchen, PrintService& printing, PosPrintPrefs& prefs,
                                   PrintedKitchenTickets& printed, QObject* parent)
    : QObject(parent), m_kitchen(kitchen), m_printing(printing), m_prefs(prefs), m_printed(printed),
      m_hadHistory(printed.hasHistory())
{
    // The history was read above, before any answer could lead to a print of this session.
    connect(&m_kitchen, &KitchenController::answered, this, &KitchenAutoPrint::look);
}

void KitchenAutoPrint::dispose()
{
    m_disposed = true;
    disconnect(&m_kitchen, nullptr, this, nullptr);
}

void KitchenAutoPrint::look()
{
    if (m_disposed || m_kitchen.isDisposed())
        return;
    QList<QString> open;
    for (const KitchenTicket& ticket : m_kitchen.tickets()) {
        if (ticket.column != KitchenColumn::done)
            open.append(ticket.orderId);
    }
    const bool firstLook = !m_looked;
    m_looked = true;
    // Without a history, the open orders are only recorded, so a new computer does not print the
    // whole backlog.
    if (firstLook && !m_hadHistory) {
        m_printed.pass(open);
        return;
    }
    const bool prints = m_kitchen.printOnly() || m_prefs.kdsAutoPrint();
    QList<QString> passed;
    for (const QString& orderId : std::as_const(open)) {
        if (m_printed.isKnown(orderId))
            continue;
        if (prints)
            m_printing.printKitchenLater(orderId);
        else
            passed.append(orderId);
    }
    // Orders met while printing is off are recorded too, so switching it on later does not print
    // them. Those sent to print are left to the print service to record.
    m_printed.pass(passed);
}

} // namespace velmora
