#include "velmora_foundation/core/api/http_exchanges.h"

#include "velmora_foundation/core/api/network_manager.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <utility>

namespace velmora {

namespace {

// Marks a reply cut off because its answer passed the bound.
constexpr const char* kCutOffForLength = "velmoraTooLarge";

// Ends `reply` once its answer is known to pass `maxBytes`: by the length it declares, or by what
// has already come.
void endIfTooLarge(QNetworkReply* reply, qint64 maxBytes)
{
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    const qint64 length = std::max(reply->bytesAvailable(), declared.isValid() ? declared.toLongLong() : 0);
    if (length <= maxBytes || reply->isFinished())
        return;
    reply->setProperty(kCutOffForLength, true);
    reply->abort();
}

// A request body that can be read only once. When a connection drops before the answer began, Qt
// quietly sends the request again and rewinds its body for that; refusing the rewind turns such a
// hidden re-send into a failed attempt (ContentReSendError), so a write reaches the server at most
// once. Not a QBuffer on purpose: Qt reads a QBuffer's bytes directly and would rewind them itself.
class SingleUseBody final : public QIODevice
{
public:
    explicit SingleUseBody(QByteArray data) : m_data{std::move(data)}
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_data.size(); }
    bool reset() override { return false; }

protected:
    qint64 readData(char* out, qint64 maxSize) override
    {
        const qint64 count = std::min(maxSize, m_data.size() - pos());
        if (count <= 0)
            return 0;
        std::memcpy(out, m_data.constData() + pos(), static_cast<size_t>(count));
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
};

// What a finished reply answered; none when the connection failed.
std::optional<HttpAnswer> answerOf(QNetworkReply* reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QString path = reply->request().url().path(QUrl::FullyEncoded);
    if (reply->property(kCutOffForLength).toBool())
        return HttpAnswer{status.toInt(), {}, true, path};
    const QNetworkReply::NetworkError error = reply->error();
    // Errors below ContentAccessDenied are the connection's (refused, closed, timed out, aborted,
    // TLS, proxy); the higher ones stand for HTTP error statuses, which are answers.
    const bool transportFailed = !status.isValid() ||
                                 (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied) ||
                                 error == QNetworkReply::ProtocolFailure;
    if (transportFailed)
        return std::nullopt;
    return HttpAnswer{status.toInt(), reply->readAll(), false, path};
}

} // namespace

// Lives on the owner's thread only.
struct HttpExchanges::Pending
{
    QPointer<HttpExchanges> owner;
    quint64 number{0};
    bool done{false};
    std::optional<HttpAnswer> answer;
    std::coroutine_handle<> waiter;

    void deliver(std::optional<HttpAnswer> given)
    {
        if (done)
            return;
        done = true;
        answer = std::move(given);
        // Last: the resumed waiter may end and free this.
        if (const std::coroutine_handle<> resumed = std::exchange(waiter, {}))
            resumed.resume();
    }
};

bool HttpExchanges::Awaiter::await_ready() const noexcept
{
    return pending->done;
}

void HttpExchanges::Awaiter::await_suspend(std::coroutine_handle<> waiter) noexcept
{
    pending->waiter = waiter;
}

// Lives on the network thread, with its network manager and replies.
class HttpExchanges::Worker : public QObject
{
public:
    ~Worker() override
    {
        // Their waiters have had their failure already (abortAll); what the abort answers is
        // dropped.
        if (m_network) {
            const QList<QNetworkReply*> replies = m_network->findChildren<QNetworkReply*>();
            for (QNetworkReply* reply : replies)
                reply->abort();
        }
    }

    void start(HttpExchange exchange, std::shared_ptr<Pending> pending)
    {
        // Made here, on the network thread, which it must belong to.
        if (!m_network)
            m_network = makeNetworkManager(Redirects::never, this);
        QNetworkReply* reply = nullptr;
        if (exchange.method == "GET") {
            reply = m_network->get(exchange.request);
        } else {
            auto* body = new SingleUseBody(exchange.body);
            reply = exchange.upload ? m_network->post(exchange.request, body)
                                    : m_network->sendCustomRequest(exchange.request, exchange.method, body);
            body->setParent(reply);
        }
        // The bound is on the whole exchange (a transfer timeout would only bound silence): when it
        // runs out the reply is aborted, which finishes it with an error. A coarse timer may fire up
        // to 5 % early: the bound is a promise to wait the whole time.
        auto* bound = new QTimer(reply);
        bound->setSingleShot(true);
        bound->setTimerType(Qt::PreciseTimer);
        connect(bound, &QTimer::timeout, reply, &QNetworkReply::abort);
        bound->start(exchange.timeout);
        // The bound on the answer's length: a declared length or what has come past it ends the
        // reply at once. Qt stops reading from the network when the reply's buffer is full, so no
        // more than that is kept; it may stop one read short of full: twice the bound makes sure
        // the last read has passed the bound.
        const qint64 maxBytes = exchange.maxAnswerBytes;
        reply->setReadBufferSize(2 * maxBytes);
        connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes] { endIfTooLarge(reply, maxBytes); });
        connect(reply, &QNetworkReply::readyRead, reply, [reply, maxBytes] { endIfTooLarge(reply, maxBytes); });
        connect(reply, &QNetworkReply::finished, reply, [reply, bound, pending = std::move(pending)] {
            bound->stop();
            // Never deleted inside its own finished().
            reply->deleteLater();
            QCoreApplication* application = QCoreApplication::instance();
            if (!application)
                return;
            // The one event of the whole exchange on the owner's thread.
            QMetaObject::invokeMethod(
                application,
                [pending, answer = answerOf(reply)]() mutable {
                    if (pending->done)
                        return;
                    const QPointer<HttpExchanges> owner = pending->owner;
                    pending->deliver(std::move(answer));
                    if (owner)
                        emit owner->answered();
                },
                Qt::QueuedConnection);
        });
    }

private:
    QNetworkAccessManager* m_network{nullptr};
};

HttpExchanges::HttpExchanges(QObject* parent) : QObject(parent), m_thread(new QThread(this)), m_worker(new Worker)
{
    m_thread->setObjectName(QStringLiteral("velmora-http"));
    m_worker->moveToThread(m_thread);
    // The worker, its manager and its replies end on their own thread once it stops.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
}

HttpExchanges::~HttpExchanges()
{
    abortAll();
    m_thread->quit();
    // Quick: the thread only has to abort what is left and end; nothing runs after the owner.
    m_thread->wait();
}

QCoro::Task<std::optional<HttpAnswer>> HttpExchanges::send(HttpExchange exchange)
{
    auto pending = std::make_shared<Pending>();
    pending->owner = this;
    pending->number = ++m_sent;
    m_pending.removeIf([](const std::weak_ptr<Pending>& kept) { return kept.expired(); });
    m_pending.append(pending);
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, exchange = std::move(exchange), pending]() mutable {
            worker->start(std::move(exchange), std::move(pending));
        },
        Qt::QueuedConnection);
    co_await Awaiter{pending.get()};
    co_return std::move(pending->answer);
}

QList<quint64> HttpExchanges::underWay() const
{
    QList<quint64> numbers;
    for (const std::weak_ptr<Pending>& kept : m_pending) {
        if (const std::shared_ptr<Pending> exchange = kept.lock(); exchange && !exchange->done)
            numbers.append(exchange->number);
    }
    return numbers;
}

void HttpExchanges::abortAll()
{
    // A copy: a resumed waiter may send again.
    const QList<std::weak_ptr<Pending>> pending = std::exchange(m_pending, {});
    for (const std::weak_ptr<Pending>& kept : pending) {
        if (const std::shared_ptr<Pending> exchange = kept.lock())
            exchange->deliver(std::nullopt);
    }
}

} // namespace velmora
