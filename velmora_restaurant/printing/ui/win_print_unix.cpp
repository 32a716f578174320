// Every system but Windows: the ticket bitmap job and the printer list through Qt's printers
// (CUPS on Linux), with the same page plan as the GDI job, on the printer's printable area.
#include "velmora_restaurant/printing/ui/win_print.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace velmora {

namespace {

WinPrintResult printWithQt(const WinPrintJob& job)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdWString(job.printer));
    if (info.isNull())
        return WinPrintResult::noPrinter;
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid())
        return WinPrintResult::noPrinter;
    printer.setDocName(QString::fromStdWString(job.title));
    printer.setCopyCount(1);
    printer.setColorMode(QPrinter::GrayScale);

    const QRect area = printer.pageRect(QPrinter::DevicePixel).toRect();
    const int dpi = printer.resolution();
    const int width = job.width;
    const int height = job.height;
    if (area.width() <= 0 || area.height() <= 0 || dpi <= 0 || width <= 0 || height <= 0 || !job.rgba ||
        job.rgbaSize < std::size_t(width) * std::size_t(height) * 4)
        return WinPrintResult::failed;
    const PagePlan plan = planPages(area.width(), area.height(), dpi, job.printableMm, width, height);

    // Over the moved bytes, without a copy.
    const QImage image(job.rgba, width, height, width * 4, QImage::Format_RGBA8888);
    QPainter painter;
    if (!painter.begin(&printer))
        return WinPrintResult::failed;
    bool firstPage = true;
    for (int copy = 0; copy < std::max(1, job.copies); ++copy) {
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

} // namespace

bool printJobAsksForPrinter() noexcept
{
    // Qt's print window is a widget of the UI thread: the caller shows it before the job starts.
    return false;
}

WinPrintResult runWinPrintJob(WinPrintJob job)
{
    try {
        return printWithQt(job);
    } catch (...) {
        return WinPrintResult::failed;
    }
}

WindowsPrinters listWindowsPrinters()
{
    try {
        WindowsPrinters found;
        const QStringList names = QPrinterInfo::availablePrinterNames();
        for (const QString& name : names)
            found.names.push_back(name.toStdWString());
        found.defaultName = QPrinterInfo::defaultPrinterName().toStdWString();
        return found;
    } catch (...) {
        return {};
    }
}

} // namespace velmora
