/*
 * Fetches the version manifest, keeps an offer when it names a newer version with an https page,
 * and signals the change so that a view can ask again whether to show it. Starting reads the
 * dismissed version, awaits one check and only then sets the repeating timer. The checks are
 * coroutines that can resume after the controller is disposed or destroyed, so each looks at a
 * guarded pointer and the disposed flag after its wait, before touching members.
 */
#include "velmora_restaurant/shell/state/update_controller.h"

#include "velmora_foundation/core/api/bounded_fetcher.h"
#include "velmora_foundation/core/storage/preferences.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/shell/domain/shell_log_tag.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <array>

namespace velmora {

namespace {

// major, minor and patch of a version text, or none when it has another shape.
std::optional<std::array<qint64, 3>> parts(const QString& text)
{
    // "v1.2.0-beta" loses its "v", then everything from the first "-" or "+", and leaves "1.2.0".
    QString version = text.trimmed();
    if (version.startsWith(QLatin1Char('v')))
        version.remove(0, 1);
    const qsizetype cut = version.indexOf(QRegularExpression(QStringLiteral("[-+]")));
    if (cut >= 0)
        version.truncate(cut);
    const QStringList pieces = version.split(QLatin1Char('.'));
    if (pieces.size() != 3)
        return std::nullopt;
    std::array<qint64, 3> numbers{};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = pieces[i].toLongLong(&ok);
        // An empty piece, as in "1..2", letters, or a number too large for 64 bits fails the
        // conversion and rejects the whole text.
        if (!ok)
            return std::nullopt;
    }
    return numbers;
}

BoundedFetcher::Options manifestFetching(std::chrono::milliseconds timeout)
{
    BoundedFetcher::Options options;
    options.timeout = timeout;
    return options;
}

} // namespace

UpdateController::UpdateController(QUrl manifestUri, Preferences& preferences, Timing timing, QObject* parent)
    : QObject(parent), m_manifestUri(std::move(manifestUri)), m_preferences(preferences), m_timing(timing),
      m_fetcher(new BoundedFetcher(manifestFetching(timing.requestTimeout), this))
{
}

UpdateController::UpdateController(QUrl manifestUri, Preferences& preferences, QObject* parent)
    : UpdateController(std::move(manifestUri), preferences, Timing{}, parent)
{
}

UpdateController::~UpdateController()
{
    dispose();
}

bool UpdateController::isNewerVersion(const QString& candidate)
{
    const auto offered = parts(candidate);
    const auto running = parts(QString::fromLatin1(currentVersion));
    if (!offered || !running)
        return false;
    // Arrays compare from the first element on, as numbers: against 1.0.0, "1.0.10" is newer and
    // "0.9.9" is not.
    return *offered > *running;
}

bool UpdateController::show() const
{
    // With nothing dismissed, the empty optional differs from every known version, so the offer
    // shows.
    return m_version && m_url && m_version != m_dismissed;
}

void UpdateController::start()
{
    if (m_disposed)
        return;
    launchTask(run(), kShellLogTag, this);
}

QCoro::Task<> UpdateController::run()
{
    if (const std::optional<QString> stored = m_preferences.string(QString::fromLatin1(dismissedKey)))
        m_dismissed = *stored;
    QPointer<UpdateController> self(this);
    auto first = check();
    co_await std::move(first);
    if (!self || m_disposed)
        co_return;
    // The timer is made after the first check ends, so the interval counts from there.
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, [this] { launchTask(check(), kShellLogTag, this); });
    m_timer->start(m_timing.checkEvery);
}

QCoro::Task<> UpdateController::check()
{
    if (m_disposed)
        co_return;
    QPointer<UpdateController> self(this);
    auto exchange = m_fetcher->get(m_manifestUri);
    const BoundedFetcher::Answer answer = co_await std::move(exchange);
    // Leaving here keeps an offer found by an earlier check. The guard is tested first because
    // m_disposed cannot be read once the controller is gone.
    if (!self || m_disposed || answer.outcome != BoundedFetcher::Outcome::answered || answer.status != 200)
        co_return;
    const QJsonDocument document = QJsonDocument::fromJson(answer.body);
    const QJsonObject manifest = document.object();
    const QJsonValue version = manifest.value(QStringLiteral("version"));
    const QJsonValue url = manifest.value(QStringLiteral("url"));
    if (!document.isObject() || !version.isString() || !url.isString())
        co_return;
    if (!url.toString().startsWith(QStringLiteral("https://")) || !isNewerVersion(version.toString()))
        co_return;
    m_version = version.toString();
    m_url = url.toString();
    emit changed();
}

void UpdateController::later()
{
    // Set before the signal, so a listener that calls show() from it already gets false.
    m_dismissed = m_version;
    emit changed();
    // A failed write holds only for this run.
    if (m_version)
        m_preferences.setValue(QString::fromLatin1(dismissedKey), *m_version);
}

void UpdateController::dispose()
{
    if (m_disposed)
        return;
    // Set before the fetches are cancelled, so a check that resumes during the cancelling finds
    // the flag and ends.
    m_disposed = true;
    if (m_timer)
        m_timer->stop();
    // A check still on its way ends; its coroutine sees the controller disposed.
    m_fetcher->cancelAll();
}

} // namespace velmora
