#pragma once

#include <windows.h>

#include <string>

namespace velmora {

// Base of the program's top-level window: registers the window class, creates the window hidden at
// a DPI-scaled place, routes its messages to the object, hosts one child window that fills the
// client area and holds the focus, and follows the system's light or dark app mode for the title
// bar. The class name is what the application looks its window up by.
class Win32Window
{
public:
    static constexpr const wchar_t* windowClassName = L"HOST_RUNNER_WIN32_WINDOW";

    struct Point
    {
        int x;
        int y;
    };
    struct Size
    {
        int width;
        int height;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Origin and size in logical pixels (96 DPI) of the virtual screen. True when the window exists
    // and `OnCreated` agreed. A window opened before is destroyed first.
    bool Open(const std::wstring& title, const Point& origin, const Size& size);
    // Destroys the window; the class goes when no window object is left.
    void Close();
    RECT ClientArea() const;
    void AttachChild(HWND content);
    void SetQuitWhenClosed(bool quitWhenClosed) { m_quitOnClose = quitWhenClosed; }
    // Shows the window in its normal state; true when it was visible before.
    bool Reveal();

    static LRESULT CALLBACK RunnerWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    // Runs once the window exists, before `Open` returns; false fails the opening.
    virtual bool OnCreated();
    // Runs when the window is being destroyed.
    virtual void OnDestroyed();

private:
    bool m_quitOnClose{false};
    HWND m_window{nullptr};
    HWND m_child{nullptr};
};

// Sets the title bar dark or light from the user's app mode; keeps it as it is when that is unknown.
void ApplySystemTheme(HWND window);

} // namespace velmora
