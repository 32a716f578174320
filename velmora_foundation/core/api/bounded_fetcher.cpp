/*
 * Runs GETs under a deadline and reports how each ended as an Answer. get() checks the address,
 * maps the cache choice onto Qt's attributes and hands the reply to receive(), which arms a timer
 * and waits for finished(). Replies on their way are kept in no list of their own: they are
 * children of the manager, where cancel() and cancelAll() look them up. Timeout and cancellation
 * both go through endReply(), which leaves the reason on the reply for the finished() handler to
 * turn into the outcome.
 */
#include "velmora_foundation/core/api/bounded_fetcher.h"

#include "velmora_foundation/core/api/network_manager.h"
#include "velmora_foundation/core/tasks/shared_operation.h"

#include <QAbstractNetworkCache>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace velmora {

namespace {

// Why an aborted reply ended, kept on the reply.
constexpr const char* kEndedBy = "velmoraEndedBy";

// An address without a host, such as "https:/logo.png", is refused too. QUrl keeps the scheme in
// lower case, so "HTTPS" passes.
bool isFetchable(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void endReply(QNetworkReply* reply, BoundedFetcher::Outcome why)
{
    // A finished reply stays the manager's child until deleteLater() takes effect, so a late
    // cancel can still meet it; its outcome stands.
    if (reply->isFinished())
        return;
    // Must come before abort(), which emits finished() at once: the handler there reads the
    // reason.
    reply->setProperty(kEndedBy, int(why));
    reply->abort();
}

QNetworkRequest::CacheLoadControl loadControl(BoundedFetcher::CacheUse cache)
{
    switch (cache) {
    case BoundedFetcher::CacheUse::none:
        return QNetworkRequest::AlwaysNetwork;
    case BoundedFetcher::CacheUse::preferNetwork:
        return QNetworkRequest::PreferNetwork;
    case BoundedFetcher::CacheUse::preferCache:
        return QNetworkRequest::PreferCache;
    case BoundedFetcher::CacheUse::onlyCache:
        return QNetworkRequest::AlwaysCache;
    }
    return QNetworkRequest::AlwaysNetwork;
}

// The answer of `reply`, taken inside its finished(); the waiter resumes later from the event
// loop, so the reply's owner may be destroyed as soon as it is resumed.
QCoro::Task<BoundedFetcher::Answer> receive(QNetworkReply* reply, std::chrono::milliseconds timeout)
{
    using Outcome = BoundedFetcher::Outcome;
    SharedOperation<BoundedFetcher::Answer> done;
    auto* bound = new QTimer(reply);
    bound->setSingleShot(true);
    QObject::connect(bound, &QTimer::timeout, reply, [reply] { endReply(reply, Outcome::timedOut); });
    // Not restarted as data comes: with 30 s, a download still running at 30 s is cut off.
    bound->start(timeout);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, bound, done]() mutable {
        bound->stop();
        // Never deleted inside its own finished().
        reply->deleteLater();
        BoundedFetcher::Answer answer;
        const QVariant endedBy = reply->property(kEndedBy);
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Asked before the status: a reply aborted halfway through its body may already carry a
        // 200, which would pass for an answer.
        if (endedBy.isValid()) {
            answer.outcome = Outcome(endedBy.toInt());
            answer.error =
                answer.outcome == Outcome::timedOut ? QStringLiteral("no answer in time") : QStringLiteral("cancelled");
        } else if (status.isValid()) {
            answer.outcome = Outcome::answered;
            answer.status = status.toInt();
            answer.body = reply->readAll();
            // A 404 sets an error as well but stays answered; ok() then turns it down by its
            // status.
            if (reply->error() != QNetworkReply::NoError)
                answer.error = reply->errorString();
        } else {
            answer.outcome = Outcome::failed;
            answer.error = reply->errorString();
        }
        done.finish(std::move(answer));
    });
    auto waiting = done.wait();
    co_return co_await std::move(waiting);
}

} // namespace

BoundedFetcher::BoundedFetcher(Options options, QObject* parent)
    : QObject{parent}, m_options{std::move(options)}, m_network{makeNetworkManager(Redirects::sameOrigin, this)}
{
    if (!m_options.diskCacheDir.isEmpty()) {
        auto* disk = new QNetworkDiskCache(m_network);
        disk->setCacheDirectory(m_options.diskCacheDir);
        disk->setMaximumCacheSize(m_options.diskCacheBytes);
        m_network->setCache(disk);
    }
}

BoundedFetcher::~BoundedFetcher()
{
    // Must run while the replies still exist: QObject's destructor deletes them later, and a
    // waiter gets its answer only through finished().
    cancelAll();
}

QCoro::Task<BoundedFetcher::Answer> BoundedFetcher::get(QUrl url, CacheUse cache,
                                                        std::optional<std::chrono::milliseconds> timeout)
{
    if (!isFetchable(url)) {
        Answer refused;
        refused.error = QStringLiteral("not an http(s) address");
        co_return refused;
    }
    QNetworkRequest request{url};
    if (!m_options.userAgent.isEmpty())
        request.setRawHeader("User-Agent", m_options.userAgent.toUtf8());
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, loadControl(cache));
    // Set for none too, since Qt stores answers by default.
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, cache != CacheUse::none);
    auto exchange = receive(m_network->get(request), timeout.value_or(m_options.timeout));
    // Nothing of the fetcher is touched from here on.
    Answer answer = co_await std::move(exchange);
    co_return answer;
}

void BoundedFetcher::cancel(const QUrl& url)
{
    const QList<QNetworkReply*> replies = m_network->findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies) {
        // Compares the address first asked for, which a redirect does not change; several requests
        // for one address all end.
        if (reply->request().url() == url)
            endReply(reply, Outcome::cancelled);
    }
}

void BoundedFetcher::cancelAll()
{
    const QList<QNetworkReply*> replies = m_network->findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies)
        endReply(reply, Outcome::cancelled);
}

bool BoundedFetcher::isStored(const QUrl& url) const
{
    QAbstractNetworkCache* disk = m_network->cache();
    // Without a cache folder the manager has no cache, so this is false.
    return disk && disk->metaData(url).isValid();
}

void BoundedFetcher::forget(const QUrl& url)
{
    if (QAbstractNetworkCache* disk = m_network->cache())
        disk->remove(url);
}

} // namespace velmora
