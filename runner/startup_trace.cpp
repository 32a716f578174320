#include "runner/startup_trace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#if defined(Q_OS_UNIX)
#include <time.h>
#endif

namespace velmora {

namespace {

constexpr int tracedPaints = 4;

// With VELMORA_STARTUP_TRACE=moves, each change behind "startup home moved" is told on standard
// error: which widget, of what class and where, went from what to what.
bool tellMoves()
{
    static const bool tell = qgetenv("VELMORA_STARTUP_TRACE") == "moves";
    return tell;
}

QByteArray describe(const QWidget* widget)
{
    QByteArray path;
    for (const QWidget* at = widget; at && !at->isWindow(); at = at->parentWidget()) {
        const QByteArray name =
            at->objectName().isEmpty() ? QByteArray(at->metaObject()->className()) : at->objectName().toUtf8();
        path = path.isEmpty() ? name : name + '/' + path;
    }
    return path;
}

QByteArray change(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move: {
        const auto* move = static_cast<const QMoveEvent*>(event);
        return QStringLiteral("moved %1,%2 -> %3,%4")
            .arg(move->oldPos().x())
            .arg(move->oldPos().y())
            .arg(move->pos().x())
            .arg(move->pos().y())
            .toUtf8();
    }
    case QEvent::Resize: {
        const auto* resize = static_cast<const QResizeEvent*>(event);
        return QStringLiteral("resized %1x%2 -> %3x%4")
            .arg(resize->oldSize().width())
            .arg(resize->oldSize().height())
            .arg(resize->size().width())
            .arg(resize->size().height())
            .toUtf8();
    }
    case QEvent::Show:
        return "shown";
    default:
        return "hidden";
    }
}

// The CPU time of the whole process so far, its threads that have ended included, in
// milliseconds; negative where the system does not tell it.
double processCpuMs()
{
#if defined(Q_OS_UNIX)
    timespec used{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) == 0)
        return double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6;
#endif
    return -1;
}

// A marker, then a tab and the process's CPU time when it is known: the benchmark cannot read the
// time of threads that have ended from outside.
void say(const char* line)
{
    const double cpu = processCpuMs();
    if (cpu >= 0)
        std::fprintf(stdout, "%s\tcpu %.3f\n", line, cpu);
    else
        std::fprintf(stdout, "%s\n", line);
    std::fflush(stdout);
}

} // namespace

StartupTrace::StartupTrace(QWidget* window) : QObject{window}, m_window{window}
{
    // The home and the order cards live in the application file, out of the host's sight: every
    // object's events are seen through the application object, only while tracing.
    QCoreApplication::instance()->installEventFilter(this);
}

void StartupTrace::watch(QWidget* window)
{
    if (window && qEnvironmentVariableIsSet("VELMORA_STARTUP_TRACE"))
        new StartupTrace(window);
}

bool StartupTrace::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Expose:
        if (!m_mapped && watched == m_window->windowHandle() && m_window->windowHandle()->isExposed()) {
            m_mapped = true;
            say("startup mapped");
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (m_homePainted && watched->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(watched);
            // A widget of a page out of sight moves nothing the user sees.
            if (widget->window() == m_window && (event->type() == QEvent::Hide || widget->isVisible())) {
                m_moved = true;
                if (tellMoves())
                    std::fprintf(stderr, "startup change: %s (%s) %s\n", describe(widget).constData(),
                                 widget->metaObject()->className(), change(event).constData());
            }
        }
        break;
    case QEvent::Paint:
        if (watched == m_window) {
            if (m_paints < tracedPaints)
                sayAfterPaint("startup painted " + QByteArray::number(++m_paints));
        } else if (!m_homePainted && watched->objectName() == QLatin1String("home")) {
            m_homePainted = true;
            sayAfterPaint("startup home painted");
        } else if (!m_ordersPainted && watched->inherits("velmora::OrderCard")) {
            m_ordersPainted = true;
            sayAfterPaint("startup orders painted");
        }
        if (m_moved && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == m_window) {
            m_moved = false;
            // The changes told from now on are painted in the next frame, not this one.
            if (tellMoves())
                std::fprintf(stderr, "startup change: -- a frame with changes is being painted\n");
            sayAfterPaint("startup home moved");
        }
        break;
    default:
        break;
    }
    return false;
}

void StartupTrace::sayAfterPaint(QByteArray marker)
{
    // The window paints first and its children after it, then the whole is flushed to the screen;
    // a zero timer fires once all of that is done.
    QTimer::singleShot(0, this, [marker = std::move(marker)] { say(marker.constData()); });
}

} // namespace velmora
