// Windows printing of ticket bitmaps through GDI: the print window (comdlg32), the device context
// and raster transfer (gdi32), and the printer list (winspool). The libraries are opened by name
// on first use and kept for the run; each entry point is looked up by name when first needed.
#include "velmora_restaurant/printing/ui/win_print.h"

#include <windows.h>

#include <commdlg.h>
#include <winspool.h>

#include <cstring>
#include <memory>

namespace velmora {

namespace {

#ifdef _WIN64
// Windows reads these structs by its own layout: `lStructSize` and `cbSize` carry their sizes, and
// the printer list is walked in steps of sizeof(PRINTER_INFO_4W). A packing setting that changed a
// size must stop the build.
static_assert(sizeof(PRINTDLGW) == 120, "PRINTDLGW as Windows expects it on 64-bit");
static_assert(sizeof(DOCINFOW) == 40, "DOCINFOW as Windows expects it on 64-bit");
static_assert(sizeof(PRINTER_INFO_4W) == 24, "PRINTER_INFO_4 as Windows expects it on 64-bit");
#endif
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER as Windows expects it");

HMODULE library(const wchar_t* name) noexcept
{
    return LoadLibraryW(name);
}

HMODULE comdlg32() noexcept
{
    // A failed load is kept as null too, so it is not tried again during the run.
    static const HMODULE module = library(L"comdlg32.dll");
    return module;
}
HMODULE gdi32() noexcept
{
    static const HMODULE module = library(L"gdi32.dll");
    return module;
}
HMODULE winspool() noexcept
{
    static const HMODULE module = library(L"winspool.drv");
    return module;
}
HMODULE kernel32() noexcept
{
    static const HMODULE module = library(L"kernel32.dll");
    return module;
}

// Null when the module or the export is missing, so callers test the pointer first. The cast is
// unchecked: `Fn` must match the real signature, WINAPI included.
template <class Fn> Fn entry(HMODULE module, const char* name) noexcept
{
    if (!module)
        return nullptr;
    const FARPROC proc = GetProcAddress(module, name);
    if (!proc)
        return nullptr;
    // Through void(*)(), the one function type any other may be cast to without a warning.
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(proc));
}

using PrintDlgFn = BOOL(WINAPI*)(LPPRINTDLGW);
using CreateDCFn = HDC(WINAPI*)(LPCWSTR, LPCWSTR, LPCWSTR, const DEVMODEW*);
using GetDeviceCapsFn = int(WINAPI*)(HDC, int);
using StartDocFn = int(WINAPI*)(HDC, const DOCINFOW*);
using SetStretchBltModeFn = int(WINAPI*)(HDC, int);
using HdcFn = int(WINAPI*)(HDC);
using DeleteDCFn = BOOL(WINAPI*)(HDC);
using StretchDIBitsFn = int(WINAPI*)(HDC, int, int, int, int, int, int, int, int, const void*, const BITMAPINFO*, UINT,
                                     DWORD);
using GlobalFreeFn = HGLOBAL(WINAPI*)(HGLOBAL);
using EnumPrintersFn = BOOL(WINAPI*)(DWORD, LPWSTR, DWORD, LPBYTE, DWORD, LPDWORD, LPDWORD);
using GetDefaultPrinterFn = BOOL(WINAPI*)(LPWSTR, LPDWORD);

// Any member may be null after binding. `canPrint()` covers what a job calls; the two winspool
// entries are left out of it, and `listWindowsPrinters()` tests those itself.
struct Gdi
{
    PrintDlgFn printDlg = entry<PrintDlgFn>(comdlg32(), "PrintDlgW");
    CreateDCFn createDC = entry<CreateDCFn>(gdi32(), "CreateDCW");
    GetDeviceCapsFn getDeviceCaps = entry<GetDeviceCapsFn>(gdi32(), "GetDeviceCaps");
    StartDocFn startDoc = entry<StartDocFn>(gdi32(), "StartDocW");
    SetStretchBltModeFn setStretchBltMode = entry<SetStretchBltModeFn>(gdi32(), "SetStretchBltMode");
    HdcFn startPage = entry<HdcFn>(gdi32(), "StartPage");
    StretchDIBitsFn stretchDIBits = entry<StretchDIBitsFn>(gdi32(), "StretchDIBits");
    HdcFn endPage = entry<HdcFn>(gdi32(), "EndPage");
    HdcFn endDoc = entry<HdcFn>(gdi32(), "EndDoc");
    HdcFn abortDoc = entry<HdcFn>(gdi32(), "AbortDoc");
    DeleteDCFn deleteDC = entry<DeleteDCFn>(gdi32(), "DeleteDC");
    GlobalFreeFn globalFree = entry<GlobalFreeFn>(kernel32(), "GlobalFree");
    EnumPrintersFn enumPrinters = entry<EnumPrintersFn>(winspool(), "EnumPrintersW");
    GetDefaultPrinterFn getDefaultPrinter = entry<GetDefaultPrinterFn>(winspool(), "GetDefaultPrinterW");

    bool canPrint() const
    {
        return printDlg && createDC && getDeviceCaps && startDoc && setStretchBltMode && startPage && stretchDIBits &&
               endPage && endDoc && abortDoc && deleteDC && globalFree;
    }
};

// Bound once for the run; thread-safe static initialisation.
const Gdi& gdi()
{
    static const Gdi bound;
    return bound;
}

// Everything the job obtained from Windows, given back on every way out.
struct JobResources
{
    const Gdi& api;
    PRINTDLGW dialog{};
    HDC dc{nullptr};

    explicit JobResources(const Gdi& bound) : api{bound} { std::memset(&dialog, 0, sizeof dialog); }
    JobResources(const JobResources&) = delete;
    JobResources& operator=(const JobResources&) = delete;
    // A handle that is still null was never obtained and is skipped. PrintDlgW leaves the two
    // global blocks to its caller, and the context is deleted the same way whether it came from
    // CreateDCW or the print window.
    ~JobResources()
    {
        if (dc)
            api.deleteDC(dc);
        if (dialog.hDevMode)
            api.globalFree(dialog.hDevMode);
        if (dialog.hDevNames)
            api.globalFree(dialog.hDevNames);
    }
};

// Sends the whole ticket as one document: StartDoc, then StartPage, the pixels and EndPage for
// each page, then EndDoc. The context stays the caller's; no path here deletes it.
WinPrintResult printPages(const Gdi& api, HDC dc, const WinPrintJob& job, int copies)
{
    const int horzRes = api.getDeviceCaps(dc, HORZRES);
    const int vertRes = api.getDeviceCaps(dc, VERTRES);
    const int dpi = api.getDeviceCaps(dc, LOGPIXELSX);
    if (horzRes <= 0 || vertRes <= 0 || dpi <= 0 || job.width <= 0 || job.height <= 0)
        return WinPrintResult::failed;
    // Multiplied as size_t, because width * height * 4 can pass the range of int on a long ticket.
    // Both checks come before StartDoc, so a refused job leaves no document behind.
    if (!job.rgba || job.rgbaSize < size_t(job.width) * size_t(job.height) * 4)
        return WinPrintResult::failed;
    const PagePlan plan = planPages(horzRes, vertRes, dpi, job.printableMm, job.width, job.height);

    // The header and its empty colour table, zero-filled; the height is set per page.
    alignas(BITMAPINFOHEADER) unsigned char headerBlock[80] = {};
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(headerBlock);
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = job.width;
    header->biPlanes = 1;
    header->biBitCount = 32;
    header->biCompression = BI_RGB;

    DOCINFOW doc{};
    doc.cbSize = sizeof(DOCINFOW);
    // Only borrowed: `job` outlives the document, so the title's buffer does too.
    doc.lpszDocName = job.title.c_str();
    if (api.startDoc(dc, &doc) <= 0)
        return WinPrintResult::failed;
    // COLORONCOLOR drops surplus rows and columns when shrinking instead of combining them, so no
    // blended shades appear around black text.
    api.setStretchBltMode(dc, COLORONCOLOR);

    // Each copy runs through all its pages before the next begins: two copies of a three-page
    // ticket print 1 2 3 1 2 3. `copies` must be at least 1, which the caller sees to.
    for (int copy = 0; copy < copies; ++copy) {
        for (int top = 0; top < job.height; top += plan.rowsPerPage) {
            const int rows = plan.rowsAt(top, job.height);
            if (api.startPage(dc) <= 0) {
                api.abortDoc(dc);
                return WinPrintResult::failed;
            }
            // A negative height marks the rows as running top to bottom, as they do in `rgba`; a
            // positive one would print the page upside down. It is set per page because the last
            // may be shorter: 2500 rows at 2000 a page leave 500.
            header->biHeight = -rows;
            // Each page is handed over as a bitmap of its own that begins at its first row, hence
            // the source origin 0, 0 below. At width 576, row 2000 starts at byte 4,608,000.
            const unsigned char* first = job.rgba + size_t(top) * size_t(job.width) * 4;
            const int drawn =
                api.stretchDIBits(dc, plan.left, 0, plan.destWidth, plan.destHeight(rows), 0, 0, job.width, rows, first,
                                  reinterpret_cast<const BITMAPINFO*>(headerBlock), DIB_RGB_COLORS, SRCCOPY);
            api.endPage(dc);
            // Zero means that no rows were transferred. The page is already ended at this point,
            // and AbortDoc then takes the place of EndDoc.
            if (drawn == 0) {
                api.abortDoc(dc);
                return WinPrintResult::failed;
            }
        }
    }
    return api.endDoc(dc) > 0 ? WinPrintResult::printed : WinPrintResult::failed;
}

} // namespace

bool printJobAsksForPrinter() noexcept
{
    return true;
}

// `job` is held by value, so `pixelOwner` keeps the pixels alive until the last page is sent. An
// exception becomes `failed` after `resources` has been unwound.
WinPrintResult runWinPrintJob(WinPrintJob job)
{
    try {
        const Gdi& api = gdi();
        if (!api.canPrint())
            return WinPrintResult::failed;
        JobResources resources{api};
        int copies = job.copies < 1 ? 1 : job.copies;
        if (!job.printer.empty()) {
            // Without a DEVMODE the printer's default settings apply.
            resources.dc = api.createDC(L"WINSPOOL", job.printer.c_str(), nullptr, nullptr);
        } else {
            PRINTDLGW& dialog = resources.dialog;
            dialog.lStructSize = sizeof(PRINTDLGW);
            dialog.hwndOwner = reinterpret_cast<HWND>(job.owner);
            // PD_RETURNDC makes the window fill `hDC`, which the job draws on. The other flags
            // disable the page range and the selection and hide the print-to-file box.
            dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE;
            dialog.nMinPage = 1;
            dialog.nMaxPage = 1;
            dialog.nCopies = 1;
            if (api.printDlg(&dialog) == 0)
                return WinPrintResult::cancelled;
            // Handed to `resources` at once, so the context is deleted on every later return.
            resources.dc = dialog.hDC;
            // The window's count replaces `job.copies` on this path, and 0 counts as 1.
            copies = dialog.nCopies == 0 ? 1 : dialog.nCopies;
        }
        // Both ways of getting a context meet here; CreateDCW gives null for a printer it cannot
        // open.
        if (!resources.dc)
            return WinPrintResult::noPrinter;
        return printPages(api, resources.dc, job, copies);
    } catch (...) {
        return WinPrintResult::failed;
    }
}

WindowsPrinters listWindowsPrinters()
{
    WindowsPrinters result;
    try {
        const Gdi& api = gdi();
        if (!api.enumPrinters || !api.getDefaultPrinter)
            return {};
        const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
        DWORD needed = 0;
        DWORD count = 0;
        // This call has no buffer and is made only for `needed`, the size in bytes, so its result
        // is not tested. `needed` stays 0 when there is nothing to list.
        api.enumPrinters(flags, nullptr, 4, nullptr, 0, &needed, &count);
        if (needed > 0) {
            std::vector<BYTE> buffer(needed);
            // The list can grow between the two calls; the buffer is then too small and the result
            // is empty rather than partial.
            if (!api.enumPrinters(flags, nullptr, 4, buffer.data(), needed, &needed, &count))
                return {};
            const auto* records = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
            for (DWORD i = 0; i < count; ++i) {
                // The names point into `buffer`, so they are copied into strings before it goes
                // out of scope.
                if (records[i].pPrinterName)
                    result.names.emplace_back(records[i].pPrinterName);
            }
        }
        wchar_t name[512] = {};
        DWORD size = 512;
        // The size counts characters, not bytes. When this fails the default name stays empty and
        // the names already found are still returned.
        if (api.getDefaultPrinter(name, &size))
            result.defaultName = name;
        return result;
    } catch (...) {
        return {};
    }
}

} // namespace velmora
