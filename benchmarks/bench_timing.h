#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <functional>
#include <vector>

namespace velmora::bench {

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Runs the event loop until `done`; false when `limitMs` passed first. A benchmark that times its
// own process turns the loop without a pause; one that watches another process gives a `pauseMs`
// sleep between turns, so that it does not spin a core beside the program it measures.
inline bool waitFor(const std::function<bool()>& done, int limitMs = 30000, int pauseMs = 0)
{
    QElapsedTimer limit;
    limit.start();
    while (!done()) {
        if (limit.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (pauseMs > 0)
            QThread::msleep(static_cast<unsigned long>(pauseMs));
    }
    return true;
}

} // namespace velmora::bench
