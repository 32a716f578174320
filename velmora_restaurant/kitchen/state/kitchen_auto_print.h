#pragma once

#include <QObject>

namespace velmora {

class KitchenController;
class PosPrintPrefs;
class PrintService;
class PrintedKitchenTickets;

// Prints the kitchen ticket of every order that reaches the kitchen, once, on this computer: in a
// print-only kitchen always, on a kitchen display when its automatic printing is on. The orders
// may have been accepted here, on another computer or by the platform itself; those this computer
// already printed (its own accepts, table orders and counter sends included) are not printed
// again, also after a restart. Orders that reached the kitchen while the program was closed print
// at the first answer; a computer that never printed a kitchen ticket starts from what is there.
class KitchenAutoPrint : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(KitchenAutoPrint)

public:
    // All must outlive this; `printed` is the memory the print service keeps its automatic prints in.
    KitchenAutoPrint(KitchenController& kitchen, PrintService& printing, PosPrintPrefs& prefs,
                     PrintedKitchenTickets& printed, QObject* parent = nullptr);

    // Nothing prints afterwards.
    void dispose();

private:
    void look();

    KitchenController& m_kitchen;
    PrintService& m_printing;
    PosPrintPrefs& m_prefs;
    PrintedKitchenTickets& m_printed;
    // Whether this computer had dealt with kitchen tickets before this session (its own accepts
    // of this session do not count).
    bool m_hadHistory{false};
    bool m_looked{false};
    bool m_disposed{false};
};

} // namespace velmora
