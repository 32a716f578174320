// The yardstick of the start-up benchmark: the smallest Qt Widgets program with a window. It writes
// the same start-up markers as the host program does under VELMORA_STARTUP_TRACE: "startup mapped"
// when the window system shows the window, "startup painted 1" once its first paint is on screen.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

void say(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

class EmptyWindow : public QWidget
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            // Fires once the paint has been flushed to the window.
            QTimer::singleShot(0, [] { say("startup painted 1"); });
        }
        return QWidget::event(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && !m_mapped && watched == windowHandle() && windowHandle()->isExposed()) {
            m_mapped = true;
            say("startup mapped");
        }
        return false;
    }

private:
    bool m_painted{false};
    bool m_mapped{false};
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    EmptyWindow window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.resize(1366, 820);
    window.winId(); // the native window exists from here on, for the filter
    window.windowHandle()->installEventFilter(&window);
    window.show();
    return QApplication::exec();
}
