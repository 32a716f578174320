#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace velmora::bench {

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline double worst(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// The value below which `share` (0 to 1) of `values` lie.
inline double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(share * double(values.size() - 1) + 0.5);
    return values[std::min(rank, values.size() - 1)];
}

inline double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The milliseconds `work` takes.
template <class Work> double timeMs(Work&& work)
{
    QElapsedTimer timer;
    timer.start();
    std::forward<Work>(work)();
    return elapsedMs(timer);
}

// `work` timed `rounds` times, one figure a round.
template <class Work> std::vector<double> timeRounds(int rounds, Work&& work)
{
    std::vector<double> times;
    times.reserve(size_t(std::max(rounds, 0)));
    for (int round = 0; round < rounds; ++round)
        times.push_back(timeMs(work));
    return times;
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

// Runs the event loop a pass at a time until `done`; gives the longest pass in milliseconds (the
// longest the window could not answer), or -1 when `limitMs` passed first.
inline double longestTurnUntil(const std::function<bool()>& done, int limitMs = 60000)
{
    QElapsedTimer limit;
    limit.start();
    double longest = 0;
    while (!done()) {
        if (limit.elapsed() > limitMs)
            return -1;
        longest = std::max(longest, timeMs([] { QCoreApplication::processEvents(QEventLoop::AllEvents); }));
    }
    return longest;
}

} // namespace velmora::bench
