#pragma once

#include <QCoreApplication>
#include <QEvent>

namespace velmora::test {

// Runs the events already posted to this thread, zero timers and those they post in turn, without
// waiting for a later timer or the network: a queued call, a zero-timer shot or a deleteLater made
// before has then had its effect.
inline void drainPostedEvents()
{
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace velmora::test
