// The window glue served through Qt's window system integration (every system but Windows, where
// window_glue_win.cpp calls user32 instead).
#include "velmora_foundation/core/platform/window_glue.h"

#include <QGuiApplication>
#include <QLatin1StringView>
#include <QWindow>

namespace velmora {

namespace {

constexpr QLatin1StringView hostWindowName{"HOST_RUNNER_WIN32_WINDOW"};
constexpr QLatin1StringView hostWidgetWindowName{"HOST_RUNNER_WIN32_WINDOWWindow"};

// The host's top-level window, found by name alone (never by title, which follows the language).
// The host may name the QWindow itself; a QWidget's window carries the widget's name followed by
// "Window", which Qt gives it when the widget is shown. The first match wins.
QWindow* findAppWindow() noexcept
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow* window : windows) {
        const QString name = window->objectName();
        if (name == hostWindowName || name == hostWidgetWindowName)
            return window;
    }
    return nullptr;
}

} // namespace

std::uintptr_t appWindowHandle() noexcept
{
    QWindow* window = findAppWindow();
    // winId() would create a native window that does not exist yet; a window not created yet has
    // no handle to give.
    if (!window || !window->handle())
        return 0;
    return static_cast<std::uintptr_t>(window->winId());
}

bool appWindowIsForeground() noexcept
{
    const QWindow* window = findAppWindow();
    if (!window || !window->isVisible())
        return false;
    // isActive also counts a dialog of the window that has the focus: the user is still in the app.
    return window->isActive() && !(window->windowStates() & Qt::WindowMinimized);
}

void flashAppWindow() noexcept
{
    QWindow* window = findAppWindow();
    if (!window)
        return;
    // 0: until the window is activated again. Qt does nothing for a window that is active.
    window->alert(0);
}

void bringAppWindowToFront() noexcept
{
    QWindow* window = findAppWindow();
    if (!window)
        return;
    const Qt::WindowStates states = window->windowStates();
    // Like a restore: a window that was maximised before it was minimised comes back maximised.
    if (states & Qt::WindowMinimized)
        window->setWindowStates(states & ~Qt::WindowMinimized);
    window->raise();
    // The window manager may refuse to hand over the focus; there is nothing to retry.
    window->requestActivate();
}

} // namespace velmora
