#pragma once

#include "velmora_foundation/core/tasks/shared_operation.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace velmora {

class BoundedFetcher;

// The tag of every line the pictures write to the log.
inline const QString kImageLoaderTag = QStringLiteral("[images]");

// Fetches and decodes the pictures the screens show, for every view of the application at once.
// It has its own fetcher, separate from the ApiClient: pictures are public files and are fetched
// without the session's token, so the token never travels to a picture's address.
// Decoded pictures are kept in memory by address; the downloaded files are kept on disk, so a
// picture seen once is shown again without asking the server. Several views asking for the same
// address share one download. Only http and https addresses are fetched. Bytes are decoded on a
// worker thread.
class ImageLoader : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ImageLoader)

public:
    struct Options
    {
        // Folder of the on-disk cache; empty keeps nothing on disk.
        QString diskCacheDir;
        qint64 diskCacheBytes{100 * 1024 * 1024};
        // Decoded pictures kept in memory, in kilobytes of pixels.
        int memoryCacheKilobytes{64 * 1024};
        // Bound of one whole download: an address that does not answer in time counts as failed.
        std::chrono::milliseconds timeout{std::chrono::seconds(30)};
    };

    explicit ImageLoader(Options options, QObject* parent = nullptr);
    ~ImageLoader() override;

    // The loader of the running application: the one installed with setShared(), else one made on
    // first use that lives as long as the application, with its disk cache in the user's cache
    // folder (none during a test run).
    static ImageLoader* shared();
    // Makes `loader` the shared one until it is destroyed or replaced (tests); nullptr goes back to
    // the application's own.
    static void setShared(ImageLoader* loader);

    const Options& options() const { return m_options; }

    // The decoded picture of `url` when it is in memory; never starts a download.
    std::optional<QImage> cached(const QUrl& url);
    // The decoded picture of `url`; a null image when it cannot be had (not http or https, no
    // answer in time, an error status, bytes that are not a picture). Never throws. Failures are
    // not remembered: the next call tries again.
    QCoro::Task<QImage> load(QUrl url);
    // Lets go of the decoded picture of `url` kept in memory (a view on a resting page that keeps what
    // it painted): the views that show it keep their own copy, and it is read again (from the disk
    // cache first) when asked for.
    void forget(const QUrl& url);

private:
    // One running download that several views may wait for, each getting its own copy.
    using Pending = SharedOperation<QImage>;

    QCoro::Task<> fetch(QUrl url, QString key, Pending pending);
    // One download and its decoding, from the disk cache only (`fromDisk`) or from the server.
    QCoro::Task<QImage> download(QUrl url, bool fromDisk);

    Options m_options;
    BoundedFetcher* m_fetcher{nullptr};
    QCache<QString, QImage> m_memory;
    QHash<QString, Pending> m_inflight;
    bool m_closing{false};
};

} // namespace velmora
