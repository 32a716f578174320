#pragma once

#include "tests/support/drain_events.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QTest>

namespace velmora::test {

// The requests an API client (or any object owning a network manager) has under way: its replies
// live until they are answered and the code that awaited them has run.
inline qsizetype requestsUnderWay(const QObject& client)
{
    return client.findChildren<QNetworkReply*>().size();
}

// Waits until no more than `left` requests of the client are under way: every other request it
// sent has reached the server, been answered, and the answer has been handled. For a test that
// answers one of several held requests. False when that did not happen in time.
[[nodiscard]] inline bool waitUntilUnderWay(const QObject& client, qsizetype left, int timeoutMs = 10000)
{
    const bool settled = QTest::qWaitFor(
        [&client, left] {
            drainPostedEvents();
            return requestsUnderWay(client) <= left;
        },
        timeoutMs);
    drainPostedEvents();
    return settled;
}

// Waits until the client has no request under way: every request it sent has reached the server,
// been answered, and the answer has been handled. False when that did not happen in time.
[[nodiscard]] inline bool waitUntilIdle(const QObject& client, int timeoutMs = 10000)
{
    return waitUntilUnderWay(client, 0, timeoutMs);
}

// Counts the answers an API client's network manager has received since the counter was made. The
// code awaiting an answer runs as the answer finishes, so once the count has caught up with the
// requests the server answered, every one of those answers has been handled.
class AnswersReceived
{
public:
    explicit AnswersReceived(const QObject& client)
    {
        QObject::connect(client.findChild<QNetworkAccessManager*>(), &QNetworkAccessManager::finished, &m_context,
                         [this] { ++m_count; });
    }
    int count() const { return m_count; }

private:
    QObject m_context;
    int m_count{0};
};

} // namespace velmora::test
