#include "velmora_restaurant/printing/ui/qt_print_dialog.h"

#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_restaurant/printing/ui/thermal_print_io.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

namespace velmora {

void QtPrintDialog::install()
{
    PrintDialog::setOpener(&QtPrintDialog::open);
}

QCoro::Task<PrintDialog::Answer> QtPrintDialog::open()
{
    // Without a printer the window could only print to nowhere. Asking the print system can take a
    // while (a network printer that sleeps), so it is asked off the UI thread.
    const PrinterList printers = co_await queryPrinters();
    if (printers.names.isEmpty())
        co_return PrintDialog::Answer{};
    // The printer outlives the window: the choice is read from it once the window is gone.
    auto printer = std::make_shared<QPrinter>();
    auto* dialog = new QPrintDialog(printer.get(), QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    const int result = co_await runDialog(dialog);
    if (result != QDialog::Accepted)
        co_return PrintDialog::Answer{true, std::nullopt};
    if (printer->printerName().isEmpty())
        co_return PrintDialog::Answer{};
    co_return PrintDialog::Answer{true, PrinterChoice{printer->printerName(), std::max(1, printer->copyCount())}};
}

} // namespace velmora
