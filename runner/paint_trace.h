#pragma once

#include <QObject>

namespace velmora {

// Markers for the idle benchmark, written to standard output when the environment sets
// VELMORA_PAINT_TRACE: "paint CLASS NAME WAKE" for every widget paint and "timer CLASS NAME WAKE" for
// every timer that fires on the UI thread (for a QTimer, the class and name of the object that owns
// it), WAKE numbering the times the UI thread woke from waiting, so the benchmark can tell what
// repaints and what wakes the program while nothing happens, and which timers shared a wake-up.
class PaintTrace : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PaintTrace)

public:
    // Starts tracing when the environment asks for it; the trace lives as long as the application.
    static void watch();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PaintTrace() = default;

    quint64 m_wake{0};
};

} // namespace velmora
