#include "velmora_restaurant/shell/state/update_controller.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/storage/preferences.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <qcoro/qcoronetworkreply.h>

#include <array>

namespace velmora {

namespace {

const QString kTag = QStringLiteral("[update]");

// major, minor and patch of a version text, or none when it has another shape.
std::optional<std::array<qint64, 3>> parts(const QString& text)
{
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
        if (!ok)
            return std::nullopt;
    }
    return numbers;
}

} // namespace

UpdateController::UpdateController(QUrl manifestUri, Preferences& preferences, Timing timing, QObject* parent)
    : QObject(parent), m_manifestUri(std::move(manifestUri)), m_preferences(preferences), m_timing(timing),
      m_network(new QNetworkAccessManager(this))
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
    return *offered > *running;
}

bool UpdateController::show() const
{
    return m_version && m_url && m_version != m_dismissed;
}

void UpdateController::start()
{
    if (m_disposed)
        return;
    launchTask(run(), kTag, this);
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
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, [this] { launchTask(check(), kTag, this); });
    m_timer->start(m_timing.checkEvery);
}

QCoro::Task<> UpdateController::check()
{
    if (m_disposed)
        co_return;
    QPointer<UpdateController> self(this);
    QNetworkRequest request(m_manifestUri);
    QNetworkReply* reply = m_network->get(request);
    // The bound is on the whole exchange: the reply is aborted when it runs out.
    QTimer bound;
    bound.setSingleShot(true);
    connect(&bound, &QTimer::timeout, reply, &QNetworkReply::abort);
    bound.start(m_timing.requestTimeout);
    QPointer<QNetworkReply> guard(reply);
    auto finished = qCoro(reply).waitForFinished();
    co_await std::move(finished);
    bound.stop();
    if (!guard)
        co_return;
    reply->deleteLater();
    if (!self || m_disposed)
        co_return;
    if (reply->error() != QNetworkReply::NoError ||
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        co_return;
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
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
    m_disposed = true;
    if (m_timer)
        m_timer->stop();
    // Replies still on their way are aborted; their coroutines see the controller disposed.
    const auto replies = m_network->findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies)
        reply->abort();
}

} // namespace velmora
