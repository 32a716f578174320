#include "velmora_restaurant/printing/ui/thermal_print_io.h"

#include "velmora_foundation/core/api/bounded_fetcher.h"
#include "velmora_foundation/core/platform/file_export_io.h"
#include "velmora_foundation/core/platform/is_windows_app.h"
#include "velmora_foundation/core/platform/window_glue.h"
#include "velmora_foundation/core/tasks/run_in_background.h"
#include "velmora_restaurant/printing/domain/ticket_doc.h"
#include "velmora_restaurant/printing/domain/ticket_render.h"
#include "velmora_restaurant/printing/ui/print_dialog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QRegularExpression>

#include <qcoro/qcorofuture.h>

#include <exception>
#include <memory>

namespace velmora {

namespace {

QCoro::Task<WinPrintResult> runJob(TicketBitmap bitmap, QString jobName, QString printerName, int copies)
{
    WinPrintJob job;
    // The pixels move to the worker with the array that holds them.
    auto pixels = std::make_shared<const QByteArray>(std::move(bitmap.rgba));
    job.rgba = reinterpret_cast<const unsigned char*>(pixels->constData());
    job.rgbaSize = std::size_t(pixels->size());
    job.pixelOwner = std::move(pixels);
    job.width = bitmap.width;
    job.height = bitmap.height;
    job.printableMm = bitmap.printableMm;
    job.printer = printerName.toStdWString();
    job.title = jobName.toStdWString();
    job.owner = std::intptr_t(appWindowHandle());
    job.copies = copies;
    auto printing = runInBackground([job = std::move(job)]() mutable { return runWinPrintJob(std::move(job)); });
    co_return co_await std::move(printing);
}

} // namespace

QString printJobName(const QString& html)
{
    static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"));
    const QRegularExpressionMatch m = title.match(html);
    return (QStringLiteral("Velmora ") + (m.hasMatch() ? m.captured(1) : QString())).trimmed();
}

QCoro::Task<WinPrintResult> printBitmap(TicketBitmap bitmap, QString jobName, std::optional<QString> printer)
{
    if (printJobAsksForPrinter() || (printer && !printer->isEmpty()))
        co_return co_await runJob(std::move(bitmap), std::move(jobName), printer.value_or(QString()), 1);
    QCoro::Task<PrintDialog::Answer> asking = PrintDialog::ask();
    const PrintDialog::Answer answer = co_await std::move(asking);
    if (!answer.shown)
        co_return WinPrintResult::failed;
    if (!answer.choice)
        co_return WinPrintResult::cancelled;
    co_return co_await runJob(std::move(bitmap), std::move(jobName), answer.choice->printer,
                              std::max(1, answer.choice->copies));
}

namespace {

// One fetcher for every ticket logo, as long as the application lives.
BoundedFetcher& logoFetcher()
{
    static QPointer<BoundedFetcher> fetcher;
    if (!fetcher)
        fetcher = new BoundedFetcher(BoundedFetcher::Options{}, QCoreApplication::instance());
    return *fetcher;
}

} // namespace

QCoro::Task<std::optional<QImage>> fetchTicketLogo(std::optional<QString> url, std::chrono::milliseconds timeout)
{
    if (!url)
        co_return std::nullopt;
    auto exchange = logoFetcher().get(QUrl(*url), BoundedFetcher::CacheUse::none, timeout);
    const BoundedFetcher::Answer answer = co_await std::move(exchange);
    if (answer.outcome != BoundedFetcher::Outcome::answered || answer.status != 200)
        co_return std::nullopt;
    const QImage image = QImage::fromData(answer.body);
    if (image.isNull())
        co_return std::nullopt;
    co_return image;
}

QCoro::Task<WinPrintResult> printTicketDocument(TicketDoc doc, QString html, std::optional<QString> printer)
{
    try {
        QCoro::Task<std::optional<QImage>> fetching = fetchTicketLogo(doc.logoUrl());
        const std::optional<QImage> logo = co_await std::move(fetching);
        TicketBitmap bitmap;
        {
            const QImage image = TicketRender::renderTicketImage(doc, logo);
            bitmap = ticketBitmap(image, doc.widthMm - 8);
        }
        co_return co_await printBitmap(std::move(bitmap), printJobName(html), std::move(printer));
    } catch (const std::exception& error) {
        qDebug().noquote() << "[print] تعذّرت الطباعة: " + QString::fromLocal8Bit(error.what());
    } catch (...) {
        qDebug().noquote() << "[print] تعذّرت الطباعة: unknown error";
    }
    co_return WinPrintResult::failed;
}

QCoro::Task<bool> printThermalHtml(QString html, std::optional<QString> printer)
{
    if (!isWindowsApp())
        co_return co_await printHtml(std::move(html));
    std::optional<TicketDoc> doc = parseTicketHtml(html);
    if (!doc)
        co_return co_await printHtml(std::move(html));
    const WinPrintResult result = co_await printTicketDocument(std::move(*doc), std::move(html), std::move(printer));
    co_return result == WinPrintResult::printed || result == WinPrintResult::cancelled;
}

QCoro::Task<PrinterList> queryPrinters()
{
    auto listing = runInBackground([] {
        PrinterList list;
        try {
            const WindowsPrinters found = listWindowsPrinters();
            for (const std::wstring& name : found.names)
                list.names.append(QString::fromStdWString(name));
            if (!found.defaultName.empty())
                list.defaultName = QString::fromStdWString(found.defaultName);
        } catch (...) {
            return PrinterList{};
        }
        return list;
    });
    co_return co_await std::move(listing);
}

} // namespace velmora
