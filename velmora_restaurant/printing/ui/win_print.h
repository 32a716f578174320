#pragma once

// The printer job of a ticket bitmap. The job and the printer list are served by GDI on Windows
// (win_print_win.cpp) and by Qt's printers elsewhere (win_print_unix.cpp); the page arithmetic
// (win_print.cpp) is shared. All three are built into the printers' library, which the application
// reaches through SystemPrinters (system_printers.h). No Qt here: the Windows file includes it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

// The outcome of one print job.
enum class WinPrintResult {
    printed,   // the document was completed
    cancelled, // the print window was closed without printing
    noPrinter, // the printer could not be reached (not installed any more)
    failed,    // anything else
};

// What the print worker receives. The pixels move in with their owner, never copied on the way.
struct WinPrintJob
{
    std::shared_ptr<const void> pixelOwner; // keeps `rgba` alive while the worker reads it
    const unsigned char* rgba{nullptr};     // 4 bytes a pixel, rows top to bottom
    std::size_t rgbaSize{0};
    int width{0};
    int height{0};
    double printableMm{0};
    std::wstring printer; // empty: ask with the print window
    std::wstring title;
    std::intptr_t owner{0}; // the window that owns the print window, 0 for none
    int copies{1};          // for a named printer; the print window sets its own
};

// The installed printers in the system's order, and the default one.
struct WindowsPrinters
{
    std::vector<std::wstring> names;
    std::wstring defaultName; // empty: no default printer
};

// How a bitmap covers the printable area of a device: its width on the device, centred, and the
// bitmap rows that fill one page at that scale.
struct PagePlan
{
    int destWidth{0};
    int left{0};
    double scale{1};
    int rowsPerPage{1};

    // One printed page: the rows from `firstRow`, and their height on the device.
    int rowsAt(int firstRow, int bitmapHeight) const;
    int destHeight(int rows) const;
};

// `horzRes` and `vertRes` are the printable area in device pixels, `dpi` the horizontal dots per
// inch. The ticket is as wide as `printableMm` unless that is wider than the device (then the
// device's full width); every page holds floor(vertRes / scale) rows, at least 1.
PagePlan planPages(int horzRes, int vertRes, int dpi, double printableMm, int bitmapWidth, int bitmapHeight);

// Rounds half away from zero, as the printer arithmetic wants it.
int roundHalfAway(double value);

// Whether runWinPrintJob shows the system's print window itself for a job without a printer
// (Windows, on the print worker). Where it does not, the caller asks first.
bool printJobAsksForPrinter() noexcept;

// The job: the named printer, or the one chosen in the print window, then the pages of every copy.
// Runs on the print worker; blocks there. Never throws.
WinPrintResult runWinPrintJob(WinPrintJob job);

// The installed printers and the default one; empty on any failure.
WindowsPrinters listWindowsPrinters();

} // namespace velmora
