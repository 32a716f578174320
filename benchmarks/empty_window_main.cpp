// The yardstick of the start-up benchmark: the smallest Qt Widgets program with a window. It writes
// the same start-up markers as the host program does under VELMORA_STARTUP_TRACE: "startup mapped"
// when the window system shows the window, "startup painted N" once its N-th paint is on screen (the first few).
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <time.h>

namespace {

// As the host program writes them: the marker, a tab and the process's CPU time in milliseconds.
void say(const char* line)
{
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    std::printf("%s\tcpu %.3f\n", line, double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6);
    std::fflush(stdout);
}

class EmptyWindow : public QWidget
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_paints < 4) {
            // Fires once the paint has been flushed to the window.
            const QByteArray marker = "startup painted " + QByteArray::number(++m_paints);
            QTimer::singleShot(0, [marker] { say(marker.constData()); });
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
    int m_paints{0};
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
