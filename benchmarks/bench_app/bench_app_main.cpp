// The application file the start-up benchmark runs inside velmora_restaurant. Its root view is as
// bare as the benchmark's empty window, so the comparison measures what the host program adds:
// plug-ins, engine, loading the application file and rendering the first frame while hidden.
// Prints "window-shown" when the host window appears (the first frame is rendered by then), then
// closes the window.
#include "engine/app_host.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class ShowWatcher : public QObject
{
public:
    explicit ShowWatcher(QWidget* window) : QObject(window), m_window{window} { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show) {
            std::puts("window-shown");
            std::fflush(stdout);
            QTimer::singleShot(0, m_window, &QWidget::close);
        }
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

extern "C" __attribute__((visibility("default"))) void velmora_app_main(velmora::AppHost* host)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("HOST_RUNNER_WIN32_WINDOW"))
            new ShowWatcher(widget);
    }
    host->setRootView(new QWidget);
}
