#pragma once

#include "velmora_restaurant/printing/ui/thermal_print_io.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

// The receipt printing of this computer as the settings screens see it: whether it is there at
// all, the installed printers, and printing a ticket document. Screens take it by reference so
// that their tests can hand them a stand-in with printers of their own.
class NativePrinting
{
public:
    NativePrinting() = default;
    NativePrinting(const NativePrinting&) = delete;
    NativePrinting& operator=(const NativePrinting&) = delete;
    virtual ~NativePrinting() = default;

    // The one instance of the machine, made on first use.
    static NativePrinting& platform();

    // False in a test run; fixed when first asked.
    virtual bool available() const;
    // The installed printers and the default one, read without blocking the window; empty in a
    // test run or when the system cannot list them.
    virtual QCoro::Task<PrinterList> printers();
    // printThermalTicket.
    virtual QCoro::Task<PrintOutcome> printHtml(QString html, std::optional<QString> printer);
};

} // namespace velmora
