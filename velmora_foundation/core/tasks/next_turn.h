#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <utility>

namespace velmora {

// Runs an action once on the next turn of the event loop, however often it is asked for before
// then: a screen told of several changes in a row redraws once. An owner that runs the action
// directly meanwhile calls done(), and the queued call then does nothing. Dropped with its owner.
class NextTurn
{
public:
    NextTurn(QObject* owner, std::function<void()> action) : m_owner(owner), m_action(std::move(action)) {}
    NextTurn(const NextTurn&) = delete;
    NextTurn& operator=(const NextTurn&) = delete;

    void schedule()
    {
        if (m_queued)
            return;
        m_queued = true;
        QMetaObject::invokeMethod(
            m_owner,
            [this] {
                if (!m_queued)
                    return;
                m_queued = false;
                m_action();
            },
            Qt::QueuedConnection);
    }
    void done() { m_queued = false; }
    bool pending() const { return m_queued; }

private:
    QObject* m_owner;
    std::function<void()> m_action;
    bool m_queued{false};
};

} // namespace velmora
