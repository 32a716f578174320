#pragma once

// The printer job of a ticket bitmap, shared by the Windows GDI back end (win_print_win.cpp) and
// the Qt back end of other systems. No Qt here: the Windows file includes it.

#include <cstdint>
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

// What the print worker receives. The pixels are moved in, never copied on the way.
struct WinPrintJob
{
    std::vector<unsigned char> rgba; // 4 bytes a pixel, rows top to bottom
    int width{0};
    int height{0};
    double printableMm{0};
    std::wstring printer; // empty: ask with the print window
    std::wstring title;
    std::intptr_t owner{0}; // the window that owns the print window, 0 for none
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

#ifdef _WIN32
// The GDI job: a named printer or the print window, then one StretchDIBits per page and copy.
// Runs on the print worker; blocks there.
WinPrintResult runWinPrintJob(WinPrintJob job);
// The installed printers and the default one; empty on any failure.
WindowsPrinters listWindowsPrinters();
#endif

} // namespace velmora
