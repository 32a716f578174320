/*
 * Takes a ticket from HTML to the printer in awaited steps. printThermalTicket parses the HTML on
 * the print worker, printTicketDocument fetches the logo and has the bitmap rendered there, and
 * printBitmap settles the printer and hands the job to runJob, which blocks a background thread
 * instead of the caller. Outside the Windows app, or when the HTML is no ticket, the document goes
 * to the browser instead. Errors in rendering travel back as values, and each road ends in a
 * PrintOutcome.
 */
#include "velmora_restaurant/printing/ui/thermal_print_io.h"

#include "velmora_foundation/core/api/bounded_fetcher.h"
#include "velmora_foundation/core/app/application_end.h"
#include "velmora_foundation/core/platform/file_export_io.h"
#include "velmora_foundation/core/platform/is_windows_app.h"
#include "velmora_foundation/core/platform/window_glue.h"
#include "velmora_foundation/core/tasks/run_in_background.h"
#include "velmora_restaurant/printing/domain/printing_log_tag.h"
#include "velmora_restaurant/printing/domain/ticket_doc.h"
#include "velmora_restaurant/printing/domain/ticket_render.h"
#include "velmora_restaurant/printing/domain/ticket_too_long.h"
#include "velmora_restaurant/printing/state/print_worker.h"
#include "velmora_restaurant/printing/ui/print_dialog.h"
#include "velmora_restaurant/printing/ui/system_printers.h"

#include <QDebug>
#include <QPointer>
#include <QRegularExpression>

#include <qcoro/qcorofuture.h>

#include <exception>
#include <memory>

namespace velmora {

namespace {

// Takes its arguments by value, as the coroutine may still be running after the caller's own
// variables are gone. The sizes and the window handle are read here, before the bitmap is moved
// into the background task.
QCoro::Task<WinPrintResult> runJob(SystemPrinters* system, TicketBitmap bitmap, QString jobName, QString printerName,
                                   int copies)
{
    WinPrintJob job;
    job.width = bitmap.width;
    job.height = bitmap.height;
    job.printableMm = bitmap.printableMm;
    job.printer = printerName.toStdWString();
    job.title = jobName.toStdWString();
    job.owner = std::intptr_t(appWindowHandle());
    job.copies = copies;
    // The one-bit picture moves to the worker, which spreads it to the printer's four bytes a pixel.
    auto printing = runInBackground([system, job = std::move(job), bitmap = std::move(bitmap)]() mutable {
        auto pixels = std::make_shared<const QByteArray>(bitmap.rgba());
        // The job holds a bare pointer into the bytes. pixelOwner shares ownership of the array,
        // so the pointer stays valid wherever the job is moved; pointer and size are taken before
        // `pixels` is moved away.
        job.rgba = reinterpret_cast<const unsigned char*>(pixels->constData());
        job.rgbaSize = std::size_t(pixels->size());
        job.pixelOwner = std::move(pixels);
        return system->runJob(std::move(job));
    });
    co_return co_await std::move(printing);
}

// What the print worker makes of a document: the parsed ticket, or why there is none.
struct Reading
{
    // Empty with tooLong false means that the HTML is no ticket document, and the print then goes
    // to the browser.
    std::optional<TicketDoc> doc;
    bool tooLong{false};
};

// What the print worker makes of a parsed ticket: its bitmap, or why there is none.
struct Rendering
{
    std::optional<TicketBitmap> bitmap;
    // Counts only when there is no bitmap. It stays `failed` unless the ticket was too long.
    PrintOutcome failure{PrintOutcome::failed};
    QString error;
};

void logFailure(const QString& error)
{
    qDebug().noquote() << kPrintingLogTag << "تعذّرت الطباعة: " + error;
}

// Runs on the print worker and turns every exception into a result, so the waiting coroutine only
// has to look at `bitmap`. Handlers are tried from top to bottom, so the one for TicketTooLong
// stands before the general one; otherwise its own outcome could be lost.
Rendering renderOnWorker(const TicketDoc& doc, const std::optional<QImage>& logo)
{
    Rendering result;
    try {
        result.bitmap = TicketRender::renderTicketBitmap(doc, logo);
    } catch (const TicketTooLong& error) {
        result.failure = PrintOutcome::tooLong;
        result.error = QString::fromLocal8Bit(error.what());
    } catch (const std::exception& error) {
        result.error = QString::fromLocal8Bit(error.what());
    } catch (...) {
        result.error = QStringLiteral("unknown error");
    }
    return result;
}

PrintOutcome outcomeOf(WinPrintResult result)
{
    switch (result) {
    case WinPrintResult::printed:
        return PrintOutcome::printed;
    case WinPrintResult::cancelled:
        return PrintOutcome::cancelled;
    // A missing printer and a failed job are the same to the caller; both leave the switch and end
    // as `failed`.
    case WinPrintResult::noPrinter:
    case WinPrintResult::failed:
        break;
    }
    return PrintOutcome::failed;
}

QCoro::Task<PrintOutcome> printInBrowser(QString html)
{
    const bool opened = co_await printHtml(std::move(html));
    // The browser does not report whether the user really printed, so a page that opened counts as
    // printed.
    co_return opened ? PrintOutcome::printed : PrintOutcome::failed;
}

} // namespace

QString printJobName(const QString& html)
{
    static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"));
    const QRegularExpressionMatch m = title.match(html);
    // A document titled Order 12 gives "Velmora Order 12". With no title, or an empty one,
    // trimming takes off the space left at the end and the name is just "Velmora".
    return (QStringLiteral("Velmora ") + (m.hasMatch() ? m.captured(1) : QString())).trimmed();
}

QCoro::Task<WinPrintResult> printBitmap(TicketBitmap bitmap, QString jobName, std::optional<QString> printer)
{
    // The printers' library is opened at the first print. Without it nothing can print: the print
    // fails as with a printer that cannot be reached, and the user is told so as for any failed print.
    SystemPrinters* system = openSystemPrinters();
    if (!system)
        co_return WinPrintResult::failed;
    // No window of ours is needed when the job asks for the printer by itself or the caller named
    // one. An empty name counts as none. This road prints one copy; the number of copies is a
    // choice only in the print window below.
    if (system->jobAsksForPrinter() || (printer && !printer->isEmpty()))
        co_return co_await runJob(system, std::move(bitmap), std::move(jobName), printer.value_or(QString()), 1);
    QCoro::Task<PrintDialog::Answer> asking = PrintDialog::ask();
    const PrintDialog::Answer answer = co_await std::move(asking);
    // A window that could not be shown is a failure, while one closed without a choice is the
    // user's own decision and counts as cancelled.
    if (!answer.shown)
        co_return WinPrintResult::failed;
    if (!answer.choice)
        co_return WinPrintResult::cancelled;
    co_return co_await runJob(system, std::move(bitmap), std::move(jobName), answer.choice->printer,
                              std::max(1, answer.choice->copies));
}

namespace {

// One fetcher for every ticket logo, as long as the application lives.
BoundedFetcher& logoFetcher()
{
    // The QPointer becomes null once the fetcher is deleted, so a later call makes a new one
    // instead of returning a dangling reference.
    static QPointer<BoundedFetcher> fetcher;
    if (!fetcher) {
        fetcher = new BoundedFetcher(BoundedFetcher::Options{});
        endBeforeApplication(fetcher);
    }
    return *fetcher;
}

} // namespace

QCoro::Task<std::optional<QImage>> fetchTicketLogo(std::optional<QString> url, std::chrono::milliseconds timeout)
{
    if (!url)
        co_return std::nullopt;
    auto exchange = logoFetcher().get(QUrl(*url), BoundedFetcher::CacheUse::none, timeout);
    const BoundedFetcher::Answer answer = co_await std::move(exchange);
    // Only a plain 200 with a body that decodes as an image gives a logo. Anything else gives none
    // and not an error, so a broken logo does not stop the ticket.
    if (answer.outcome != BoundedFetcher::Outcome::answered || answer.status != 200)
        co_return std::nullopt;
    const QImage image = QImage::fromData(answer.body);
    if (image.isNull())
        co_return std::nullopt;
    co_return image;
}

QCoro::Task<PrintOutcome> printTicketDocument(TicketDoc doc, QString html, std::optional<QString> printer)
{
    try {
        // The logo's address is read before `doc` moves to the worker, and the logo is awaited
        // first because rendering draws it into the bitmap.
        QCoro::Task<std::optional<QImage>> fetching = fetchTicketLogo(doc.logoUrl());
        const std::optional<QImage> logo = co_await std::move(fetching);
        auto rendering = PrintWorker::shared().run([doc = std::move(doc), logo] { return renderOnWorker(doc, logo); });
        Rendering rendered = co_await std::move(rendering);
        if (!rendered.bitmap) {
            logFailure(rendered.error);
            co_return rendered.failure;
        }
        const WinPrintResult result =
            co_await printBitmap(std::move(*rendered.bitmap), printJobName(html), std::move(printer));
        co_return outcomeOf(result);
    } catch (const std::exception& error) {
        logFailure(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        logFailure(QStringLiteral("unknown error"));
    }
    co_return PrintOutcome::failed;
}

QCoro::Task<PrintOutcome> printThermalTicket(QString html, std::optional<QString> printer)
{
    if (!isWindowsApp())
        co_return co_await printInBrowser(std::move(html));
    // The worker gets a copy of the HTML, as it is needed again afterwards, for the browser or for
    // the job's name.
    auto reading = PrintWorker::shared().run([html] {
        Reading read;
        try {
            read.doc = parseTicketHtml(html);
        } catch (const TicketTooLong&) {
            read.tooLong = true;
        }
        return read;
    });
    Reading read = co_await std::move(reading);
    // Tested before the missing document: a ticket that is too long has no doc either, and would
    // otherwise be sent to the browser as if it were no ticket.
    if (read.tooLong) {
        logFailure(QStringLiteral("ticket too long"));
        co_return PrintOutcome::tooLong;
    }
    if (!read.doc)
        co_return co_await printInBrowser(std::move(html));
    co_return co_await printTicketDocument(std::move(*read.doc), std::move(html), std::move(printer));
}

QCoro::Task<bool> printThermalHtml(QString html, std::optional<QString> printer)
{
    const PrintOutcome outcome = co_await printThermalTicket(std::move(html), std::move(printer));
    co_return isSettled(outcome);
}

QCoro::Task<PrinterList> queryPrinters()
{
    // Opened here and not in the task below, because openSystemPrinters belongs on the UI thread.
    // The bare pointer may go to the worker, since the printers are never deleted.
    SystemPrinters* system = openSystemPrinters();
    if (!system)
        co_return PrinterList{};
    auto listing = runInBackground([system] {
        PrinterList list;
        try {
            const WindowsPrinters found = system->installedPrinters();
            for (const std::wstring& name : found.names)
                list.names.append(QString::fromStdWString(name));
            if (!found.defaultName.empty())
                list.defaultName = QString::fromStdWString(found.defaultName);
        } catch (...) {
            // A new empty list, so that a failure halfway does not pass off the names read so far
            // as the full list.
            return PrinterList{};
        }
        return list;
    });
    co_return co_await std::move(listing);
}

} // namespace velmora
