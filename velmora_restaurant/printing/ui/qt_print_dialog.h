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

    // Opens the print window over the active window; the chosen printer and copies, or none when
    // it was closed without printing.
    static QCoro::Task<std::optional<PrinterChoice>> open();
};

} // namespace velmora
