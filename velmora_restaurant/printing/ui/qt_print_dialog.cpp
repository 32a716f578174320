#include "velmora_restaurant/printing/ui/qt_print_dialog.h"

#include "velmora_foundation/ui/run_dialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

namespace velmora {

void QtPrintDialog::install()
{
    PrintDialog::setOpener(&QtPrintDialog::open);
}

QCoro::Task<std::optional<PrinterChoice>> QtPrintDialog::open()
{
    // The printer outlives the window: the choice is read from it once the window is gone.
    auto printer = std::make_shared<QPrinter>();
    auto* dialog = new QPrintDialog(printer.get(), QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    const int result = co_await runDialog(dialog);
    if (result != QDialog::Accepted || printer->printerName().isEmpty())
        co_return std::nullopt;
    co_return PrinterChoice{printer->printerName(), std::max(1, printer->copyCount())};
}

} // namespace velmora
