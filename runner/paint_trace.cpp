/*
 * Prints one line to standard output for each widget paint and timer event seen by the application
 * object. watch() installs the filter there and counts the event dispatcher's wake-ups;
 * eventFilter() stamps every line with the current count, so lines with equal numbers share a
 * wake-up.
 */
#include "runner/paint_trace.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace velmora {

namespace {

void say(const char* what, const QObject* object, quint64 wake)
{
    const QByteArray name = object->objectName().toUtf8();
    std::printf("%s %s %s %llu\n", what, object->metaObject()->className(), name.isEmpty() ? "-" : name.constData(),
                static_cast<unsigned long long>(wake));
    // Flushed per line, since a piped standard output is normally block-buffered and would hold
    // markers back.
    std::fflush(stdout);
}

} // namespace

void PaintTrace::watch()
{
    static bool watching = false;
    if (watching || !qEnvironmentVariableIsSet("VELMORA_PAINT_TRACE"))
        return;
    watching = true;
    auto* trace = new PaintTrace;
    trace->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(trace);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::awake, trace, [trace] { ++trace->m_wake; });
}

bool PaintTrace::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        say("paint", watched, m_wake);
    } else if (event->type() == QEvent::Timer) {
        // A QTimer says little by itself; its owner says what it is for.
        const QObject* owner = qobject_cast<QTimer*>(watched) && watched->parent() ? watched->parent() : watched;
        say("timer", owner, m_wake);
    }
    // False lets the event go on to its receiver; true would swallow it.
    return false;
}

} // namespace velmora
