#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <coroutine>
#include <memory>
#include <optional>

class QThread;

namespace velmora {

// One HTTP answer, whatever its status.
struct HttpAnswer
{
    int status{0};
    QByteArray body;
    // The body passed the bound on its length and was dropped unread.
    bool tooLarge{false};
    // The path the request went to, encoded as sent.
    QString path;
};

// One request as it is sent.
struct HttpExchange
{
    QNetworkRequest request;
    QByteArray method;
    // Sent, once only, as the body of any method but GET (empty when none).
    QByteArray body;
    // Sent with QNetworkAccessManager::post (a multipart upload) rather than as a custom method.
    bool upload{false};
    // The bound on the whole exchange.
    std::chrono::milliseconds timeout{0};
    // The bound on the answer's length; past it the transfer is cut off.
    qint64 maxAnswerBytes{0};
};

// HTTP exchanges carried out on a network thread of their own, each handing its whole answer to
// the owner's thread at once. Qt's HTTP posts every step of an exchange to the thread of the reply
// (request sent, headers, body, end) and an idle window would be woken for each of them, three to
// five times for one request: here only the answer wakes it, once. Redirects are never followed.
// Made, used and destroyed on the application's main thread.
class HttpExchanges : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(HttpExchanges)

public:
    explicit HttpExchanges(QObject* parent = nullptr);
    // Ends every exchange still on its way as failed (see abortAll), then stops the network thread.
    ~HttpExchanges() override;

    // Sends `exchange`; the answer, or none when the connection failed, was refused or timed out.
    // Resumed from an event of its own on the owner's thread.
    QCoro::Task<std::optional<HttpAnswer>> send(HttpExchange exchange);
    // Every waiter of an exchange still on its way resumes right here, with no answer; what comes
    // for them later is dropped.
    void abortAll();
    // The numbers of the exchanges under way: sent, and their answer not yet handed to their waiter.
    // Exchanges are numbered from 1 in the order sent.
    QList<quint64> underWay() const;

signals:
    // An answer was handed to its waiter, which has run up to its next wait.
    void answered();

private:
    class Worker;
    struct Pending;

    // What the waiter holds: a plain pointer, so that the awaiter is trivially destroyed (g++ 12
    // destroys temporaries of a co_await expression twice).
    struct Awaiter
    {
        Pending* pending;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> waiter) noexcept;
        void await_resume() const noexcept {}
    };

    QThread* m_thread{nullptr};
    Worker* m_worker{nullptr};
    QList<std::weak_ptr<Pending>> m_pending;
    quint64 m_sent{0};
};

} // namespace velmora
