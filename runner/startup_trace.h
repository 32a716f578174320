#pragma once

#include <QObject>

class QWidget;

namespace velmora {

// Start-up markers for the start-up benchmark, written to standard output when the environment sets
// VELMORA_STARTUP_TRACE: "startup mapped" when the window system first shows the window,
// "startup painted N" once the window's N-th paint has reached the screen (the first few only),
// "startup home painted" once the home (the widget named "home") first has, "startup orders
// painted" once the first order card has, and from the home's first paint on, "startup home moved"
// once a frame that shows a widget of the window shown, hidden, moved or resized has: the last of
// these is the home's final frame.
class StartupTrace : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(StartupTrace)

public:
    // Watches `window` (a top-level widget whose native window exists) when tracing is on.
    static void watch(QWidget* window);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit StartupTrace(QWidget* window);
    // Writes `marker` once what is being painted now has been flushed to the screen.
    void sayAfterPaint(QByteArray marker);

    QWidget* m_window;
    bool m_mapped{false};
    int m_paints{0};
    bool m_homePainted{false};
    bool m_ordersPainted{false};
    // A widget of the window was shown, hidden, moved or resized since the last frame told of.
    bool m_moved{false};
};

} // namespace velmora
