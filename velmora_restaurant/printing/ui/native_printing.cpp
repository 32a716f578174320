/*
 * Offers printer listing and ticket printing behind virtual methods, forwarding to the thermal
 * printing functions. Listing first checks availability and gives an empty list without it;
 * printHtml forwards without that check.
 */
#include "velmora_restaurant/printing/ui/native_printing.h"

#include "velmora_foundation/core/platform/is_windows_app.h"

namespace velmora {

NativePrinting& NativePrinting::platform()
{
    static NativePrinting instance;
    return instance;
}

bool NativePrinting::available() const
{
    static const bool native = isWindowsApp();
    return native;
}

QCoro::Task<PrinterList> NativePrinting::printers()
{
    if (!available())
        co_return PrinterList{};
    co_return co_await queryPrinters();
}

QCoro::Task<PrintOutcome> NativePrinting::printHtml(QString html, std::optional<QString> printer)
{
    co_return co_await printThermalTicket(std::move(html), std::move(printer));
}

} // namespace velmora
