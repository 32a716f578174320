/*
 * Serves the system's printers by passing print jobs and printer queries on to the win_print
 * functions, and by building Qt's own print window. A window made by createPrintWindow is handed
 * back to choiceOf, which reads the printer and copies from it, so it must still exist then.
 */
#include "velmora_restaurant/printing/ui/native_system_printers.h"

#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <memory>
#include <utility>

namespace velmora {

namespace {

// Qt's print window with the printer it fills, which lives as long as the window.
class PrintWindow : public QPrintDialog
{
public:
    // The base is initialised before the member, so get() reads the pointer while the parameter
    // still owns the printer.
    PrintWindow(std::unique_ptr<QPrinter> printer, QWidget* parent)
        : QPrintDialog(printer.get(), parent), m_printer(std::move(printer))
    {
    }

private:
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace

WinPrintResult NativeSystemPrinters::runJob(WinPrintJob job)
{
    return runWinPrintJob(std::move(job));
}

WindowsPrinters NativeSystemPrinters::installedPrinters()
{
    return listWindowsPrinters();
}

bool NativeSystemPrinters::jobAsksForPrinter() const
{
    return printJobAsksForPrinter();
}

QDialog* NativeSystemPrinters::createPrintWindow(QWidget* parent)
{
    auto* window = new PrintWindow(std::make_unique<QPrinter>(), parent);
    window->setOption(QAbstractPrintDialog::PrintToFile, false);
    window->setOption(QAbstractPrintDialog::PrintSelection, false);
    window->setOption(QAbstractPrintDialog::PrintPageRange, false);
    window->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return window;
}

std::optional<PrinterChoice> NativeSystemPrinters::choiceOf(QDialog* window) const
{
    const auto* dialog = qobject_cast<QPrintDialog*>(window);
    // A window of another type, a null one, or one without a named printer yields no choice.
    if (!dialog || !dialog->printer() || dialog->printer()->printerName().isEmpty())
        return std::nullopt;
    // Never less than one copy: a count of 0 becomes 1, a count of 3 stays 3.
    return PrinterChoice{dialog->printer()->printerName(), std::max(1, dialog->printer()->copyCount())};
}

} // namespace velmora
