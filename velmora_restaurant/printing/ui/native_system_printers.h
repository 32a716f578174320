#pragma once

#include "velmora_restaurant/printing/ui/system_printers.h"

namespace velmora {

// The system's printers as the printers' library serves them: the job and the printer list of
// win_print.h, and Qt's print window.
class NativeSystemPrinters final : public SystemPrinters
{
public:
    NativeSystemPrinters() = default;

    WinPrintResult runJob(WinPrintJob job) override;
    WindowsPrinters installedPrinters() override;
    bool jobAsksForPrinter() const override;
    QDialog* createPrintWindow(QWidget* parent) override;
    std::optional<PrinterChoice> choiceOf(QDialog* window) const override;
};

} // namespace velmora
