#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace velmora::test {

// Keeps track of how long the event loop went without turning, from construction until stop(): a
// 10 ms timer notes the time between its ticks. The longest pause is what the window would have
// frozen for.
class LoopPauses
{
public:
    LoopPauses()
    {
        m_ticks.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_ticks, &QTimer::timeout, &m_ticks,
                         [this] { m_longest = std::max(m_longest, m_sinceTick.restart()); });
        m_sinceTick.start();
        m_ticks.start(10);
    }
    LoopPauses(const LoopPauses&) = delete;
    LoopPauses& operator=(const LoopPauses&) = delete;

    // Stops keeping track and gives the longest pause in milliseconds, the one still running included.
    qint64 stop()
    {
        if (m_ticks.isActive()) {
            m_longest = std::max(m_longest, m_sinceTick.elapsed());
            m_ticks.stop();
        }
        return m_longest;
    }

private:
    QTimer m_ticks;
    QElapsedTimer m_sinceTick;
    qint64 m_longest{0};
};

// How long the window would freeze if `work` ran on the UI thread: the median of three runs. A pause
// is judged against it, so a slow or busy machine moves both alike.
template <typename Work> qint64 frozenFor(Work work)
{
    std::vector<qint64> runs;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        runs.push_back(std::max<qint64>(1, timer.elapsed()));
    }
    std::sort(runs.begin(), runs.end());
    return runs[1];
}

} // namespace velmora::test
