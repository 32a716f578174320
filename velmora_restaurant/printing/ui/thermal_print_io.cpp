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
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <qcoro/qcorofuture.h>

#include <exception>

namespace velmora {

namespace {

#ifndef Q_OS_WIN
// The Qt back end: the same page plan as the GDI job, on the printer's printable area.
WinPrintResult printWithQt(const QByteArray& rgba, int width, int height, double printableMm, const QString& jobName,
                           const QString& printerName, int copies)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        return WinPrintResult::noPrinter;
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid())
        return WinPrintResult::noPrinter;
    printer.setDocName(jobName);
    printer.setCopyCount(1);
    printer.setColorMode(QPrinter::GrayScale);

    const QRect area = printer.pageRect(QPrinter::DevicePixel).toRect();
    const int dpi = printer.resolution();
    if (area.width() <= 0 || area.height() <= 0 || dpi <= 0 || width <= 0 || height <= 0 ||
        rgba.size() < qsizetype(width) * height * 4)
        return WinPrintResult::failed;
    const PagePlan plan = planPages(area.width(), area.height(), dpi, printableMm, width, height);

    // Over the moved bytes, without a copy.
    const QImage image(reinterpret_cast<const uchar*>(rgba.constData()), width, height, width * 4,
                       QImage::Format_RGBA8888);
    QPainter painter;
    if (!painter.begin(&printer))
        return WinPrintResult::failed;
    bool firstPage = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int top = 0; top < height; top += plan.rowsPerPage) {
            if (!firstPage && !printer.newPage()) {
                printer.abort();
                painter.end();
                return WinPrintResult::failed;
            }
            firstPage = false;
            const int rows = plan.rowsAt(top, height);
            painter.drawImage(QRect(plan.left, 0, plan.destWidth, plan.destHeight(rows)), image,
                              QRect(0, top, width, rows));
        }
    }
    return painter.end() ? WinPrintResult::printed : WinPrintResult::failed;
}
#endif

// The logo downloads of the run share one fetcher, which lives as long as the application.
BoundedFetcher& logoFetcher()
{
    static QPointer<BoundedFetcher> fetcher;
    if (!fetcher)
        fetcher = new BoundedFetcher(BoundedFetcher::Options{}, QCoreApplication::instance());
    return *fetcher;
}

QCoro::Task<WinPrintResult> runJob(TicketBitmap bitmap, QString jobName, QString printerName, int copies)
{
#ifdef Q_OS_WIN
    Q_UNUSED(copies);
    WinPrintJob job;
    // The one copy of the pixels: into the job's own memory, which the worker owns and GDI reads.
    job.rgba.assign(bitmap.rgba.cbegin(), bitmap.rgba.cend());
    job.width = bitmap.width;
    job.height = bitmap.height;
    job.printableMm = bitmap.printableMm;
    job.printer = printerName.toStdWString();
    job.title = jobName.toStdWString();
    job.owner = std::intptr_t(appWindowHandle());
    auto printing = runInBackground([job = std::move(job)]() mutable { return runWinPrintJob(std::move(job)); });
#else
    auto printing = runInBackground([rgba = std::move(bitmap.rgba), width = bitmap.width, height = bitmap.height,
                                     mm = bitmap.printableMm, jobName, printerName, copies] {
        try {
            return printWithQt(rgba, width, height, mm, jobName, printerName, copies);
        } catch (...) {
            return WinPrintResult::failed;
        }
    });
#endif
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
#ifdef Q_OS_WIN
    // The GDI job shows the Windows print window itself, on its worker.
    co_return co_await runJob(std::move(bitmap), std::move(jobName), printer.value_or(QString()), 1);
#else
    if (printer && !printer->isEmpty())
        co_return co_await runJob(std::move(bitmap), std::move(jobName), *printer, 1);
    QCoro::Task<PrintDialog::Answer> asking = PrintDialog::ask();
    const PrintDialog::Answer answer = co_await std::move(asking);
    if (!answer.shown)
        co_return WinPrintResult::failed;
    if (!answer.choice)
        co_return WinPrintResult::cancelled;
    co_return co_await runJob(std::move(bitmap), std::move(jobName), answer.choice->printer,
                              std::max(1, answer.choice->copies));
#endif
}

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
#ifdef Q_OS_WIN
            const WindowsPrinters found = listWindowsPrinters();
            for (const std::wstring& name : found.names)
                list.names.append(QString::fromStdWString(name));
            if (!found.defaultName.empty())
                list.defaultName = QString::fromStdWString(found.defaultName);
#else
            list.names = QPrinterInfo::availablePrinterNames();
            const QString fallback = QPrinterInfo::defaultPrinterName();
            if (!fallback.isEmpty())
                list.defaultName = fallback;
#endif
        } catch (...) {
            return PrinterList{};
        }
        return list;
    });
    co_return co_await std::move(listing);
}

} // namespace velmora
