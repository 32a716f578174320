#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class QTimer;

namespace velmora {

class BoundedFetcher;
class Preferences;

// Looks for a newer build of the program in the small manifest {"version", "url"} on the
// platform's web host, when the home starts and every six hours, and offers it until the user puts
// that version off with "Later". It never downloads anything itself: the banner only opens the
// download page. Every failure of a check is silent. One per home; destroying it (or dispose())
// stops the timer and drops an answer still on its way.
class UpdateController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(UpdateController)

public:
    // The version of this build.
    static constexpr const char* currentVersion = "1.0.0";
    // Where the version the user put off is kept.
    static constexpr const char* dismissedKey = "update_dismissed_version";

    struct Timing
    {
        std::chrono::milliseconds checkEvery{std::chrono::hours(6)};
        // The bound on one whole manifest exchange.
        std::chrono::milliseconds requestTimeout{std::chrono::seconds(10)};
    };

    // `preferences` must outlive the controller.
    UpdateController(QUrl manifestUri, Preferences& preferences, Timing timing, QObject* parent = nullptr);
    UpdateController(QUrl manifestUri, Preferences& preferences, QObject* parent = nullptr);
    ~UpdateController() override;

    // Reads the dismissed version, checks once, then checks on the timer. Runs without waiting.
    void start();
    // One check of the manifest; never throws.
    QCoro::Task<> check();
    // Puts off the version on offer for good (also after a restart).
    void later();
    void dispose();

    // A newer version and its download page are known and the user did not put that version off.
    bool show() const;
    const std::optional<QString>& version() const { return m_version; }
    const std::optional<QString>& url() const { return m_url; }
    const std::optional<QString>& dismissed() const { return m_dismissed; }
    const QUrl& manifestUri() const { return m_manifestUri; }
    bool isDisposed() const { return m_disposed; }

    // Whether `candidate` is a newer version than this build: three dotted whole numbers after
    // trimming, one leading "v" and any "-..." or "+..." suffix; anything else is not newer.
    static bool isNewerVersion(const QString& candidate);

signals:
    void changed();

private:
    QCoro::Task<> run();

    QUrl m_manifestUri;
    Preferences& m_preferences;
    Timing m_timing;
    BoundedFetcher* m_fetcher{nullptr};
    QTimer* m_timer{nullptr};
    std::optional<QString> m_version;
    std::optional<QString> m_url;
    std::optional<QString> m_dismissed;
    bool m_disposed{false};
};

} // namespace velmora
