/*
 * Numbers each request, so that a finished load reports only while its number is still the current
 * one; a later fetch or a cancel outdates it without stopping it.
 */
#include "velmora_foundation/ui/image_fetch.h"

#include "velmora_foundation/core/images/image_loader.h"
#include "velmora_foundation/core/tasks/launch_task.h"

#include <QPointer>
#include <QUrl>

namespace velmora {

ImageFetch::ImageFetch(Done done, QObject* parent) : QObject(parent), m_done(std::move(done)) {}

std::optional<QImage> ImageFetch::fetch(const QString& address)
{
    // Raised before the cache lookup, so a picture found there also outdates a load still running
    // for an earlier address.
    const quint64 generation = ++m_generation;
    // A picture already decoded shows at once, without a loading frame in between.
    if (std::optional<QImage> cached = ImageLoader::shared()->cached(QUrl(address)))
        return cached;
    launchTask(load(address, generation), QStringLiteral("[images]"), this);
    return std::nullopt;
}

QCoro::Task<> ImageFetch::load(QString address, quint64 generation)
{
    // This object may be destroyed during the wait, so `self` is tested before the member
    // m_generation is read.
    QPointer<ImageFetch> self(this);
    auto loading = ImageLoader::shared()->load(QUrl(address));
    QImage image = co_await std::move(loading);
    if (!self || generation != m_generation)
        co_return;
    m_done(image);
}

} // namespace velmora
