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

// A pause for waitFor: asleep until the next event comes.
inline constexpr int untilAnEvent = -1;

// Runs the event loop until `done`; false when `limitMs` passed first. A benchmark that times its
// own process turns the loop without a pause; one that watches another process gives a `pauseMs`
// sleep between turns, so that it does not spin a core beside the program it measures; one that
// times work done on a thread of its own (a poll read on the client's reading thread) sleeps
// `untilAnEvent`, leaving the core to that thread on a busy machine.
inline bool waitFor(const std::function<bool()>& done, int limitMs = 30000, int pauseMs = 0)
{
    QElapsedTimer limit;
    limit.start();
    while (!done()) {
        if (limit.elapsed() > limitMs)
            return false;
        if (pauseMs == untilAnEvent) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            continue;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (pauseMs > 0)
            QThread::msleep(static_cast<unsigned long>(pauseMs));
    }
    return true;
}

// The passes of the event loop that turnsUntil ran, in milliseconds.
struct Turns
{
    // Whether `done` came before the limit.
    bool done{false};
    // The longest pass (the longest the window could not answer), and the last (the one that
    // brought `done`; 0 when it held before the first).
    double longestMs{0};
    double lastMs{0};
};

// Runs the event loop a pass at a time until `done`, each pass timed, for at most `limitMs`.
// `done` is asked before each pass and after the last, outside their times.
inline Turns turnsUntil(const std::function<bool()>& done, int limitMs = 60000)
{
    QElapsedTimer limit;
    limit.start();
    Turns turns;
    while (!(turns.done = done())) {
        if (limit.elapsed() > limitMs)
            return turns;
        turns.lastMs = timeMs([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
        turns.longestMs = std::max(turns.longestMs, turns.lastMs);
    }
    return turns;
}

// The longest pass of the event loop until `done`, in milliseconds, or -1 when `limitMs` passed
// first.
inline double longestTurnUntil(const std::function<bool()>& done, int limitMs = 60000)
{
    const Turns turns = turnsUntil(done, limitMs);
    return turns.done ? turns.longestMs : -1;
}

// The longest pass of the event loop in the next `ms` milliseconds.
inline double longestTurnFor(int ms)
{
    QElapsedTimer running;
    running.start();
    return turnsUntil([&running, ms] { return running.elapsed() >= ms; }).longestMs;
}

} // namespace velmora::bench
