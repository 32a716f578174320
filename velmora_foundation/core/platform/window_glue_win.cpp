// Windows implementation of the window glue: user32 called directly, no Qt.
#include "velmora_foundation/core/platform/window_glue.h"

#include <windows.h>

namespace velmora {

namespace {

// user32 is loaded on first use and kept for the run; entry points are looked up on each call so
// that a missing one only disables the function that needs it.
HMODULE user32() noexcept
{
    static const HMODULE module = LoadLibraryW(L"user32.dll");
    return module;
}

template <class Fn> Fn entry(const char* name) noexcept
{
    const HMODULE module = user32();
    if (!module)
        return nullptr;
    const FARPROC proc = GetProcAddress(module, name);
    if (!proc)
        return nullptr;
    // Through void(*)(), the one function type any other may be cast to without a warning.
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(proc));
}

using FindWindowFn = HWND(WINAPI*)(LPCWSTR, LPCWSTR);
using GetForegroundWindowFn = HWND(WINAPI*)();
using IsIconicFn = BOOL(WINAPI*)(HWND);
using ShowWindowFn = BOOL(WINAPI*)(HWND, int);
using SetForegroundWindowFn = BOOL(WINAPI*)(HWND);
using FlashWindowExFn = BOOL(WINAPI*)(PFLASHWINFO);

#ifdef _WIN64
static_assert(sizeof(FLASHWINFO) == 32, "FLASHWINFO as Windows expects it on 64-bit");
#endif

HWND findAppWindow() noexcept
{
    const auto findWindow = entry<FindWindowFn>("FindWindowW");
    if (!findWindow)
        return nullptr;
    // By class alone: the title changes with the language.
    return findWindow(L"HOST_RUNNER_WIN32_WINDOW", nullptr);
}

} // namespace

std::uintptr_t appWindowHandle() noexcept
{
    return reinterpret_cast<std::uintptr_t>(findAppWindow());
}

bool appWindowIsForeground() noexcept
{
    const HWND window = findAppWindow();
    if (!window)
        return false;
    const auto getForegroundWindow = entry<GetForegroundWindowFn>("GetForegroundWindow");
    const auto isIconic = entry<IsIconicFn>("IsIconic");
    if (!getForegroundWindow || !isIconic)
        return false;
    return getForegroundWindow() == window && isIconic(window) == 0;
}

void flashAppWindow() noexcept
{
    FLASHWINFO info{};
    const HWND window = findAppWindow();
    if (!window)
        return;
    const auto flashWindowEx = entry<FlashWindowExFn>("FlashWindowEx");
    if (!flashWindowEx)
        return;
    info.cbSize = sizeof(FLASHWINFO);
    info.hwnd = window;
    // Caption and taskbar button, until the window comes to the foreground.
    info.dwFlags = FLASHW_ALL | FLASHW_TIMERNOFG;
    info.uCount = 0;
    info.dwTimeout = 0;
    flashWindowEx(&info);
}

void bringAppWindowToFront() noexcept
{
    const HWND window = findAppWindow();
    if (!window)
        return;
    const auto isIconic = entry<IsIconicFn>("IsIconic");
    const auto showWindow = entry<ShowWindowFn>("ShowWindow");
    const auto setForegroundWindow = entry<SetForegroundWindowFn>("SetForegroundWindow");
    if (isIconic && showWindow && isIconic(window) != 0)
        showWindow(window, SW_RESTORE);
    // Windows' foreground rules decide whether this succeeds; there is nothing to retry.
    if (setForegroundWindow)
        setForegroundWindow(window);
}

} // namespace velmora
