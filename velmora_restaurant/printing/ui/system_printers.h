#pragma once

#include "velmora_restaurant/printing/ui/print_dialog.h"
#include "velmora_restaurant/printing/ui/win_print.h"

#include <optional>

class QDialog;
class QWidget;

namespace velmora {

// The system's printers as the printing uses them: the ticket job, the installed printers and the
// print window. They live in a library of their own beside the program (velmora_printer), the one
// part that links Qt's printer module (GDI on Windows): opened at the first print, not at start.
class SystemPrinters
{
public:
    SystemPrinters() = default;
    SystemPrinters(const SystemPrinters&) = delete;
    SystemPrinters& operator=(const SystemPrinters&) = delete;
    virtual ~SystemPrinters() = default;

    // runWinPrintJob: on a worker thread, where it blocks; never throws.
    virtual WinPrintResult runJob(WinPrintJob job) = 0;
    // listWindowsPrinters: on a worker thread; empty on any failure.
    virtual WindowsPrinters installedPrinters() = 0;
    // printJobAsksForPrinter.
    virtual bool jobAsksForPrinter() const = 0;
    // The system's print window over `parent` for a printer and a number of copies (no printing to a
    // file, no page range), not shown yet; the caller owns it. UI thread.
    virtual QDialog* createPrintWindow(QWidget* parent) = 0;
    // The printer and copies of an accepted print window; none when it gave no printer.
    virtual std::optional<PrinterChoice> choiceOf(QDialog* window) const = 0;
};

// Where the printers' library lies: beside the program.
QString systemPrintersLibraryPath();

// The system's printers from their library at `libraryPath`, opened on the first call and kept for
// the rest of the run; nullptr when it cannot be opened (said once in the log), and printing then
// fails as with a printer that cannot be reached. Call it on the UI thread.
SystemPrinters* openSystemPrinters(const QString& libraryPath = systemPrintersLibraryPath());

} // namespace velmora
