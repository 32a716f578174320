/*
 * Creates a native top-level window and links it to a C++ object. The object's address goes in
 * with the window creation, is kept in the window's user data by the first message handled here,
 * and sends the later messages to the virtual handler. Closing runs through that handler too,
 * because destroying a window delivers its destruction message before the call returns. A count of
 * live objects, shared by all windows, decides when the window class is given up.
 */
#include "runner/windows/win32_window_win.h"

#include "engine/engine_embedding.h"
#include "runner/windows/resource.h"

#include <dwmapi.h>

namespace velmora {

namespace {

// The title bar's immersive dark mode.
constexpr DWORD darkModeAttribute = 20;

// Live window objects; the class is unregistered when the last one goes. UI thread only.
int activeWindowCount = 0;

// Whether the window class is registered. Created on first use, lives until the process ends.
class WindowClassRegistry
{
public:
    static WindowClassRegistry& instance()
    {
        static WindowClassRegistry* registry = new WindowClassRegistry;
        return *registry;
    }

    void ensureRegistered()
    {
        if (m_registered)
            return;
        // The zeroed structure leaves no background brush, so the system does not erase the client
        // area; the child that fills it does the painting.
        WNDCLASSW windowClass{};
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = Win32Window::RunnerWindowProc;
        windowClass.cbClsExtra = 0;
        windowClass.cbWndExtra = 0;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = nullptr;
        windowClass.lpszMenuName = nullptr;
        windowClass.lpszClassName = Win32Window::windowClassName;
        // A failed registration shows as a failed window creation.
        RegisterClassW(&windowClass);
        m_registered = true;
    }

    void unregister()
    {
        UnregisterClassW(Win32Window::windowClassName, nullptr);
        m_registered = false;
    }

private:
    bool m_registered{false};
};

// Cuts the fraction off: at 120 DPI the scale is 1.25, so a width of 1366 becomes 1707 (from
// 1707.5) and a height of 820 becomes 1025.
int scaled(int value, double scale)
{
    return static_cast<int>(value * scale);
}

// Lets the system scale caption and frame with the monitor's DPI where it can.
void enableNonClientDpiScaling(HWND window)
{
    HMODULE user32 = LoadLibraryW(L"User32.dll");
    if (!user32)
        return;
    using EnableNonClientDpiScalingFn = BOOL(WINAPI*)(HWND);
    // Through a plain function pointer type, which any function pointer converts to without warning.
    auto enable = reinterpret_cast<EnableNonClientDpiScalingFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable)
        enable(window);
    FreeLibrary(user32);
}

} // namespace

Win32Window::Win32Window()
{
    ++activeWindowCount;
}

Win32Window::~Win32Window()
{
    // The count drops before the close, so that closing the last object finds zero and releases
    // the class. The derived part is already gone here, so `OnDestroyed` and `HandleMessage` run
    // in their base versions.
    --activeWindowCount;
    Close();
}

bool Win32Window::Open(const std::wstring& title, const Point& origin, const Size& size)
{
    Close();
    WindowClassRegistry::instance().ensureRegistered();

    const POINT target{origin.x, origin.y};
    // The nearest monitor is taken when the point lies on none, so a scale is found for any
    // origin.
    HMONITOR monitor = MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
    const double scale = VelmoraGetDpiForMonitor(monitor) / 96.0;

    HWND window = CreateWindowExW(0, windowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, scaled(origin.x, scale),
                                  scaled(origin.y, scale), scaled(size.width, scale), scaled(size.height, scale),
                                  nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window)
        return false;
    ApplySystemTheme(window);
    return OnCreated();
}

void Win32Window::Close()
{
    // Runs even when no window is open, and runs again from WM_DESTROY when one is, so an override
    // must bear repeated calls.
    OnDestroyed();
    if (m_window) {
        HWND window = m_window;
        // Cleared first, since DestroyWindow comes back into `HandleMessage` before it returns.
        m_window = nullptr;
        DestroyWindow(window);
    }
    if (activeWindowCount == 0)
        WindowClassRegistry::instance().unregister();
}

RECT Win32Window::ClientArea() const
{
    RECT area{};
    GetClientRect(m_window, &area);
    return area;
}

void Win32Window::AttachChild(HWND content)
{
    m_child = content;
    SetParent(content, m_window);
    const RECT area = ClientArea();
    MoveWindow(content, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
    SetFocus(content);
}

bool Win32Window::Reveal()
{
    return ShowWindow(m_window, SW_SHOWNORMAL) != 0;
}

LRESULT CALLBACK Win32Window::RunnerWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        auto* self = static_cast<Win32Window*>(create->lpCreateParams);
        // Messages that arrive before this one find no object and get the default handling.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        enableNonClientDpiScaling(window);
        if (self)
            self->m_window = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    if (auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return self->HandleMessage(window, message, wparam, lparam);
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_DESTROY:
        // Already being destroyed: no second DestroyWindow.
        m_window = nullptr;
        OnDestroyed();
        if (activeWindowCount == 0)
            WindowClassRegistry::instance().unregister();
        // A close from code also comes this way, so with the flag set it ends the message loop as
        // well.
        if (m_quitOnClose)
            PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        if (m_child) {
            const RECT area = ClientArea();
            MoveWindow(m_child, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
        }
        return 0;
    case WM_ACTIVATE:
        if (m_child)
            SetFocus(m_child);
        return 0;
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        // Taking the suggested rectangle keeps the window's apparent size on the new monitor; the
        // WM_SIZE that follows a changed size fits the child.
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ApplySystemTheme(window);
        return 0;
    default:
        return DefWindowProcW(window, message, wparam, lparam);
    }
}

bool Win32Window::OnCreated()
{
    return true;
}

void Win32Window::OnDestroyed() {}

void ApplySystemTheme(HWND window)
{
    DWORD lightTheme = 0;
    DWORD size = sizeof(lightTheme);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &lightTheme, &size);
    if (status != ERROR_SUCCESS)
        return;
    // The value says whether apps are light, so it is turned round: 0 gives TRUE for dark, 1 gives
    // FALSE.
    const BOOL dark = lightTheme == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(window, darkModeAttribute, &dark, sizeof(dark));
}

} // namespace velmora
