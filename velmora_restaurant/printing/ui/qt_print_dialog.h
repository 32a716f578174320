#pragma once

#include "velmora_restaurant/printing/ui/print_dialog.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

// The system's print window (Qt's, over the installed printers) as the print dialog service's
// opener. Installed once at start-up.
class QtPrintDialog
{
public:
    QtPrintDialog() = delete;

    static void install();

    // Opens the print window over the active window: the chosen printer and copies, no choice when
    // it was closed without printing, and not shown when no printer is installed or the window
    // gave none.
    static QCoro::Task<PrintDialog::Answer> open();
};

} // namespace velmora
