#pragma once

#include "velmora_restaurant/printing/domain/print_outcome.h"
#include "velmora_restaurant/printing/domain/ticket_bitmap.h"
#include "velmora_restaurant/printing/ui/win_print.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace velmora {

struct TicketDoc;

// The installed printers in the system's order and the default one.
struct PrinterList
{
    QStringList names;
    std::optional<QString> defaultName;
};

// Prints one of the program's ticket documents on a receipt printer: read, logo fetched, laid out
// and reduced to a black-and-white bitmap on the print worker, then sent to `printer` (none or
// empty: the print window asks) from a worker thread, so the window never waits on a ticket or
// the printer. HTML that is no ticket document, and every print in a test run, goes to the browser
// instead (printed when it opened, else failed). Never throws.
QCoro::Task<PrintOutcome> printThermalTicket(QString html, std::optional<QString> printer);

// printThermalTicket for the print queue: true when the print is settled (printed, or the user
// closed the print window), false when it was not printed.
QCoro::Task<bool> printThermalHtml(QString html, std::optional<QString> printer);

// The native road of printThermalTicket for a parsed document, without the test-run check: logo,
// rendering and bitmap on the print worker, then the job. Failures are logged; never throws.
QCoro::Task<PrintOutcome> printTicketDocument(TicketDoc doc, QString html, std::optional<QString> printer);

// Sends the bitmap to `printer`, or to the printer chosen in the print window when none is given,
// on a worker thread of its own: centred at its printable width and cut into pages of the
// printer's page length. The bitmap moves to the worker without a copy.
QCoro::Task<WinPrintResult> printBitmap(TicketBitmap bitmap, QString jobName, std::optional<QString> printer);

// The restaurant's logo for a ticket: one plain GET of an http(s) address (no credentials, no
// cache), bounded to `timeout`, decoded; none on any failure (the ticket then prints without it).
QCoro::Task<std::optional<QImage>> fetchTicketLogo(std::optional<QString> url,
                                                   std::chrono::milliseconds timeout = std::chrono::seconds(4));

// The print job's name: "Velmora" and the document's title, as written between its title tags.
QString printJobName(const QString& html);

// The installed printers, read on a worker thread. Empty when the system cannot list them.
QCoro::Task<PrinterList> queryPrinters();

} // namespace velmora
