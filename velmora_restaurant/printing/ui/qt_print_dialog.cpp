#include "velmora_restaurant/printing/ui/qt_print_dialog.h"

#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_restaurant/printing/ui/system_printers.h"
#include "velmora_restaurant/printing/ui/thermal_print_io.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace velmora {

void QtPrintDialog::install()
{
    PrintDialog::setOpener(&QtPrintDialog::open);
}

QCoro::Task<PrintDialog::Answer> QtPrintDialog::open()
{
    // The window is the printers' library's; without the library there is nothing to choose from.
    SystemPrinters* system = openSystemPrinters();
    if (!system)
        co_return PrintDialog::Answer{};
    // Without a printer the window could only print to nowhere. Asking the print system can take a
    // while (a network printer that sleeps), so it is asked off the UI thread.
    const PrinterList printers = co_await queryPrinters();
    if (printers.names.isEmpty())
        co_return PrintDialog::Answer{};
    // Kept until the choice is read from it, then deleted.
    QPointer<QDialog> dialog = system->createPrintWindow(QApplication::activeWindow());
    const int result = co_await runDialog(dialog);
    std::optional<PrinterChoice> choice;
    if (dialog) {
        if (result == QDialog::Accepted)
            choice = system->choiceOf(dialog);
        dialog->deleteLater();
    }
    if (result != QDialog::Accepted)
        co_return PrintDialog::Answer{true, std::nullopt};
    if (!choice)
        co_return PrintDialog::Answer{};
    co_return PrintDialog::Answer{true, std::move(choice)};
}

} // namespace velmora
