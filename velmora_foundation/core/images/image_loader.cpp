#include "velmora_foundation/core/images/image_loader.h"

#include "velmora_foundation/core/api/bounded_fetcher.h"
#include "velmora_foundation/core/app/application_end.h"
#include "velmora_foundation/core/platform/is_windows_app.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/tasks/run_in_background.h"

#include <QDebug>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>

#include <qcoro/qcorofuture.h>

namespace velmora {

namespace {

QPointer<ImageLoader> g_installed;
QPointer<ImageLoader> g_own;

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

ImageLoader::ImageLoader(Options options, QObject* parent) : QObject{parent}, m_options{std::move(options)}
{
    BoundedFetcher::Options fetching;
    fetching.diskCacheDir = m_options.diskCacheDir;
    fetching.diskCacheBytes = m_options.diskCacheBytes;
    fetching.timeout = m_options.timeout;
    m_fetcher = new BoundedFetcher(fetching, this);
    m_memory.setMaxCost(m_options.memoryCacheKilobytes);
}

ImageLoader::~ImageLoader()
{
    // Downloads still running end now: each one's waiters get a null image.
    m_closing = true;
    m_fetcher->cancelAll();
}

ImageLoader* ImageLoader::shared()
{
    if (g_installed)
        return g_installed;
    if (!g_own) {
        g_own = new ImageLoader(applicationOptions());
        endBeforeApplication(g_own);
    }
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

void ImageLoader::forget(const QUrl& url)
{
    m_memory.remove(url.toString(QUrl::FullyEncoded));
}

QCoro::Task<QImage> ImageLoader::load(QUrl url)
{
    const QString key = url.toString(QUrl::FullyEncoded);
    if (const QImage* image = m_memory.object(key))
        co_return *image;
    Pending pending;
    if (const auto running = m_inflight.constFind(key); running != m_inflight.cend()) {
        pending = *running;
    } else {
        m_inflight.insert(key, pending);
        launchTask(fetch(url, key, pending), kImageLoaderTag, this);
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
    const bool stored = m_fetcher->isStored(url);
    auto first = download(url, stored);
    QImage image = co_await std::move(first);
    if (image.isNull() && stored && self && !self->m_closing) {
        // The stored copy cannot be used: forget it and ask the server.
        self->m_fetcher->forget(url);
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
    auto exchange =
        m_fetcher->get(url, fromDisk ? BoundedFetcher::CacheUse::onlyCache : BoundedFetcher::CacheUse::preferNetwork);
    // Nothing of the loader is touched from here on.
    const BoundedFetcher::Answer answer = co_await std::move(exchange);
    if (!answer.ok()) {
        qDebug().noquote() << kImageLoaderTag << "cannot load" << url.toString(QUrl::RemoveQuery) << "status"
                           << answer.status << answer.error;
        co_return QImage{};
    }
    QFuture<QImage> decoding = runInBackground([data = answer.body]() { return QImage::fromData(data); });
    QImage image = co_await decoding;
    if (image.isNull())
        qDebug().noquote() << kImageLoaderTag << "not a picture:" << url.toString(QUrl::RemoveQuery);
    co_return image;
}

} // namespace velmora
