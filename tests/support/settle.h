#pragma once

#include "tests/support/drain_events.h"
#include "velmora_foundation/core/api/http_exchanges.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <utility>

namespace velmora::test {

// The requests an API client (or any object owning a network manager) has under way: its exchanges
// and replies last until they are answered and the code that awaited them has run.
inline qsizetype requestsUnderWay(const QObject& client)
{
    qsizetype count = client.findChildren<QNetworkReply*>().size();
    for (const HttpExchanges* exchanges : client.findChildren<HttpExchanges*>())
        count += exchanges->underWay().size();
    return count;
}

// The requests a client has under way now, to wait for with haveLanded().
struct StartedRequests
{
    QList<QPointer<QNetworkReply>> replies;
    QList<std::pair<QPointer<HttpExchanges>, quint64>> exchanges;
};

inline StartedRequests startedRequests(const QObject& client)
{
    StartedRequests started;
    for (QNetworkReply* reply : client.findChildren<QNetworkReply*>())
        started.replies.append(reply);
    for (HttpExchanges* exchanges : client.findChildren<HttpExchanges*>()) {
        for (const quint64 number : exchanges->underWay())
            started.exchanges.append({exchanges, number});
    }
    return started;
}

// Whether every one of `started` has been answered and its answer handled.
inline bool haveLanded(const StartedRequests& started)
{
    const bool repliesEnded = std::all_of(started.replies.cbegin(), started.replies.cend(),
                                          [](const QPointer<QNetworkReply>& reply) { return reply.isNull(); });
    return repliesEnded && std::all_of(started.exchanges.cbegin(), started.exchanges.cend(), [](const auto& started) {
               return !started.first || !started.first->underWay().contains(started.second);
           });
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

// Counts the answers an API client (or any object owning a network manager) has received since the
// counter was made. The code awaiting an answer runs as the answer comes, so once the count has
// caught up with the requests the server answered, every one of those answers has been handled.
class AnswersReceived
{
public:
    explicit AnswersReceived(const QObject& client)
    {
        if (auto* exchanges = client.findChild<HttpExchanges*>()) {
            QObject::connect(exchanges, &HttpExchanges::answered, &m_context, [this] { ++m_count; });
            return;
        }
        QObject::connect(client.findChild<QNetworkAccessManager*>(), &QNetworkAccessManager::finished, &m_context,
                         [this] { ++m_count; });
    }
    int count() const { return m_count; }

private:
    QObject m_context;
    int m_count{0};
};

} // namespace velmora::test
