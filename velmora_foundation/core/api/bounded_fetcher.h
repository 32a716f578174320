#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace velmora {

// Fetches pictures and small files from addresses that are not the platform's API: map tiles,
// pictures, a ticket's logo, the update manifest. Each owner has its own, with one network manager
// that lives as long as it does. Every exchange is bounded as a whole (a timer aborts it when the
// bound runs out) and can be cancelled. It never sends the session's token, only the User-Agent
// the owner gives, and keeps answers on disk when the owner gives a folder. Only http and https
// addresses are fetched, and a redirect is followed only within the same origin.
class BoundedFetcher : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(BoundedFetcher)

public:
    struct Options
    {
        // Sent as the User-Agent header when not empty.
        QString userAgent;
        // Folder of the on-disk cache; empty keeps nothing on disk.
        QString diskCacheDir;
        qint64 diskCacheBytes{100 * 1024 * 1024};
        // The bound on one whole exchange, unless a request gives its own.
        std::chrono::milliseconds timeout{std::chrono::seconds(30)};
    };

    // How a request uses the disk cache.
    enum class CacheUse {
        none,          // always the server, nothing stored
        preferNetwork, // the server, stored for later
        preferCache,   // a stored copy when there is one, else the server
        onlyCache,     // the stored copy only
    };

    enum class Outcome {
        answered,  // an answer came, whatever its status
        failed,    // no answer: refused, closed, not an http(s) address
        timedOut,  // the bound ran out
        cancelled, // cancel(), cancelAll() or the fetcher's end
    };

    struct Answer
    {
        Outcome outcome{Outcome::failed};
        int status{0};
        QByteArray body;
        // What went wrong, for the log.
        QString error;

        // A 2xx answer.
        bool ok() const { return outcome == Outcome::answered && status >= 200 && status <= 299; }
    };

    explicit BoundedFetcher(Options options, QObject* parent = nullptr);
    // Exchanges still on their way end as cancelled.
    ~BoundedFetcher() override;

    const Options& options() const { return m_options; }

    // One GET of `url`. Never throws. Nothing of the fetcher is touched once the request is sent,
    // so the caller may destroy the fetcher while awaiting (the answer is then `cancelled`).
    QCoro::Task<Answer> get(QUrl url, CacheUse cache = CacheUse::none,
                            std::optional<std::chrono::milliseconds> timeout = std::nullopt);

    // Ends the exchanges of `url` still on their way.
    void cancel(const QUrl& url);
    void cancelAll();

    // Whether the disk cache holds a copy of `url`, and forgetting that copy.
    bool isStored(const QUrl& url) const;
    void forget(const QUrl& url);

private:
    Options m_options;
    QNetworkAccessManager* m_network{nullptr};
};

} // namespace velmora
