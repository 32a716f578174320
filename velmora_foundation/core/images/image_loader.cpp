#include "velmora_foundation/core/images/image_loader.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/platform/is_windows_app.h"
#include "velmora_foundation/core/tasks/run_in_background.h"

#include <QAbstractNetworkCache>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <qcoro/qcorofuture.h>

namespace velmora {

namespace {

const QString kTag = QStringLiteral("[images]");

QPointer<ImageLoader> g_installed;
QPointer<ImageLoader> g_own;

bool isFetchable(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

int costOf(const QImage& image)
{
    return int(qMax<qsizetype>(1, image.sizeInBytes() / 1024));
}

ImageLoader::Options applicationOptions()
{
    ImageLoader::Options options;
    // A test run leaves the user's folders alone.
    if (isWindowsApp()) {
        const QString cacheRoot = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        if (!cacheRoot.isEmpty())
            options.diskCacheDir = QDir(cacheRoot).filePath(QStringLiteral("images"));
    }
    return options;
}

} // namespace

ImageLoader::ImageLoader(Options options, QObject* parent)
    : QObject{parent}, m_options{std::move(options)}, m_network{new QNetworkAccessManager(this)}
{
    m_memory.setMaxCost(m_options.memoryCacheKilobytes);
    if (!m_options.diskCacheDir.isEmpty()) {
        auto* disk = new QNetworkDiskCache(m_network);
        disk->setCacheDirectory(m_options.diskCacheDir);
        disk->setMaximumCacheSize(m_options.diskCacheBytes);
        m_network->setCache(disk);
    }
}

ImageLoader::~ImageLoader()
{
    // Downloads still running end now: each one's waiters get a null image.
    m_closing = true;
    const QList<QNetworkReply*> replies = m_network->findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies)
        reply->abort();
}

ImageLoader* ImageLoader::shared()
{
    if (g_installed)
        return g_installed;
    if (!g_own)
        g_own = new ImageLoader(applicationOptions(), QCoreApplication::instance());
    return g_own;
}

void ImageLoader::setShared(ImageLoader* loader)
{
    g_installed = loader;
}

std::optional<QImage> ImageLoader::cached(const QUrl& url)
{
    if (const QImage* image = m_memory.object(url.toString(QUrl::FullyEncoded)))
        return *image;
    return std::nullopt;
}

QCoro::Task<QImage> ImageLoader::load(QUrl url)
{
    if (!isFetchable(url))
        co_return QImage{};
    const QString key = url.toString(QUrl::FullyEncoded);
    if (const QImage* image = m_memory.object(key))
        co_return *image;
    Pending pending;
    if (const auto running = m_inflight.constFind(key); running != m_inflight.cend()) {
        pending = *running;
    } else {
        m_inflight.insert(key, pending);
        launchTask(fetch(url, key, pending), kTag, this);
    }
    // Nothing of the loader is touched after this: it may be gone when the picture arrives.
    auto waiting = pending.wait();
    QImage image = co_await std::move(waiting);
    co_return image;
}

QCoro::Task<> ImageLoader::fetch(QUrl url, QString key, Pending pending)
{
    QPointer<ImageLoader> self(this);
    // A picture's address names one picture for good: a stored copy is used whatever its age or
    // the server's caching headers, without asking the server.
    QAbstractNetworkCache* disk = m_network->cache();
    const bool stored = disk && disk->metaData(url).isValid();
    auto first = download(url, stored);
    QImage image = co_await std::move(first);
    if (image.isNull() && stored && self && !self->m_closing) {
        // The stored copy cannot be used: forget it and ask the server.
        if (QAbstractNetworkCache* cache = self->m_network->cache())
            cache->remove(url);
        auto second = self->download(url, false);
        image = co_await std::move(second);
    }
    if (self && !self->m_closing) {
        self->m_inflight.remove(key);
        if (!image.isNull())
            self->m_memory.insert(key, new QImage(image), costOf(image));
    }
    pending.finish(image);
}

QCoro::Task<QImage> ImageLoader::download(QUrl url, bool fromDisk)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         fromDisk ? QNetworkRequest::AlwaysCache : QNetworkRequest::PreferNetwork);
    auto exchange = receive(m_network->get(request), m_options.timeout);
    // Nothing of the loader is touched from here on.
    const std::optional<QByteArray> bytes = co_await std::move(exchange);
    if (!bytes)
        co_return QImage{};
    QFuture<QImage> decoding = runInBackground([data = *bytes]() { return QImage::fromData(data); });
    QImage image = co_await decoding;
    if (image.isNull())
        qDebug().noquote() << kTag << "not a picture:" << url.toString(QUrl::RemoveQuery);
    co_return image;
}

QCoro::Task<std::optional<QByteArray>> ImageLoader::receive(QNetworkReply* reply, std::chrono::milliseconds timeout)
{
    // The answer is taken inside finished() and the waiter resumed from the event loop, so the
    // download ends cleanly even when the loader (and with it the reply) is destroyed right after
    // aborting it.
    SharedOperation<std::optional<QByteArray>> done;
    // The bound is on the whole download; when it runs out the reply is aborted, which finishes it.
    auto* bound = new QTimer(reply);
    bound->setSingleShot(true);
    QObject::connect(bound, &QTimer::timeout, reply, &QNetworkReply::abort);
    bound->start(timeout);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, bound, done]() mutable {
        bound->stop();
        // Never deleted inside its own finished().
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
            qDebug().noquote() << kTag << "cannot load" << reply->url().toString(QUrl::RemoveQuery) << "status"
                               << status << reply->errorString();
            done.finish(std::nullopt);
            return;
        }
        done.finish(reply->readAll());
    });
    auto waiting = done.wait();
    co_return co_await std::move(waiting);
}

} // namespace velmora
