#include "runner/startup_trace.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace velmora {

namespace {

constexpr int tracedPaints = 4;

void say(const char* line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

StartupTrace::StartupTrace(QWidget* window) : QObject{window}, m_window{window}
{
    window->installEventFilter(this);
    if (QWindow* native = window->windowHandle())
        native->installEventFilter(this);
}

void StartupTrace::watch(QWidget* window)
{
    if (window && qEnvironmentVariableIsSet("VELMORA_STARTUP_TRACE"))
        new StartupTrace(window);
}

bool StartupTrace::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && !m_mapped && watched == m_window->windowHandle() &&
        m_window->windowHandle()->isExposed()) {
        m_mapped = true;
        say("startup mapped");
    } else if (event->type() == QEvent::Paint && watched == m_window && m_paints < tracedPaints) {
        // The window paints first and its children after it, then the whole is flushed to the
        // screen; a zero timer fires once all of that is done.
        const int paint = ++m_paints;
        QTimer::singleShot(0, this,
                           [paint] { say(QByteArray("startup painted " + QByteArray::number(paint)).constData()); });
    }
    return false;
}

} // namespace velmora
