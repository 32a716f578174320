/*
 * Keeps the latest organizations answer in memory and in a file per user. remember() updates the
 * memory at once and queues the text, which a single writeWaiting() loop puts on disk; recall()
 * answers from memory when it belongs to the current user and otherwise reads the file back. The
 * object may be destroyed while either coroutine waits for a file, so both check a QPointer before
 * touching members again. activeIn() uses none of this state and only filters an answer.
 */
#include "velmora_foundation/core/restaurant/known_restaurants.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/json/json_answer.h"
#include "velmora_foundation/core/platform/file_io.h"
#include "velmora_foundation/core/storage/token_store.h"
#include "velmora_foundation/core/tasks/launch_task.h"

#include <QDebug>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <utility>

namespace velmora {

namespace {

const QString kKnownRestaurantsTag = QStringLiteral("[restaurants]");
constexpr QLatin1StringView kUserKey{"user"};
constexpr QLatin1StringView kAnswerKey{"organizations"};

} // namespace

KnownRestaurants::KnownRestaurants(QString folder, const TokenStore& session, ApiClient& client)
    : QObject(&client), m_folder(std::move(folder)), m_session(session)
{
}

KnownRestaurants* KnownRestaurants::of(ApiClient& client)
{
    // The constructor makes the object a child of its client, so the client's own child list
    // serves as the registry.
    return client.findChild<KnownRestaurants*>(QString(), Qt::FindDirectChildrenOnly);
}

QString KnownRestaurants::pathFor(const QString& folder, const QString& userId)
{
    // An id of "a/b" gives organizations-612f62.json.
    return QDir(folder).filePath(QStringLiteral("organizations-%1.json").arg(QString::fromLatin1(userId.toUtf8().toHex())));
}

void KnownRestaurants::remember(const QJsonValue& answer)
{
    const std::optional<QString> user = m_session.userId();
    if (!user || user->isEmpty() || m_folder.isEmpty())
        return;
    // Most answers repeat the last one: nothing to write.
    if (m_userId == *user && m_answer == answer)
        return;
    m_userId = *user;
    m_answer = answer;
    const QJsonObject stored{{kUserKey, *user}, {kAnswerKey, answer}};
    // There is one slot: if B and then C arrive while A is being written, C replaces B and B never
    // reaches the disk.
    m_waiting = Write{pathFor(m_folder, *user), QJsonDocument(stored).toJson(QJsonDocument::Compact)};
    if (!m_writing)
        launchTask(writeWaiting(), kKnownRestaurantsTag, this);
}

QCoro::Task<> KnownRestaurants::writeWaiting()
{
    const QPointer<KnownRestaurants> self(this);
    // Set before the first wait, so a remember() during a write only fills the slot and starts no
    // second loop.
    m_writing = true;
    while (m_waiting) {
        // The slot is emptied before the wait, so remember() can refill it meanwhile and the loop
        // condition sees the newer list.
        const Write write = *std::exchange(m_waiting, std::nullopt);
        auto writing = writeFileInBackground(write.path, write.text, true);
        const bool written = co_await std::move(writing);
        if (!self)
            co_return;
        // The home still opens on the list kept in memory; only a restart offline misses it.
        if (!written)
            qDebug().noquote() << kKnownRestaurantsTag << "the restaurants could not be kept in" << write.path;
    }
    m_writing = false;
}

QCoro::Task<std::optional<QJsonValue>> KnownRestaurants::recall()
{
    const std::optional<QString> user = m_session.userId();
    if (!user || user->isEmpty() || m_folder.isEmpty())
        co_return std::nullopt;
    if (m_userId == *user && m_answer)
        co_return m_answer;
    const QPointer<KnownRestaurants> self(this);
    auto reading = readFileInBackground(pathFor(m_folder, *user));
    const std::optional<QByteArray> text = co_await std::move(reading);
    if (!self || !text)
        co_return std::nullopt;
    // Text that is not a JSON object becomes an empty object here, which the next test rejects.
    const QJsonObject stored = QJsonDocument::fromJson(*text).object();
    // A file of another user (renamed by hand) is none of this one's.
    if (stored.value(kUserKey) != QJsonValue(*user) || !stored.contains(kAnswerKey))
        co_return std::nullopt;
    const QJsonValue answer = stored.value(kAnswerKey);
    // A list remembered meanwhile is the newer one.
    if (m_session.userId() == user && !(m_userId == *user && m_answer)) {
        m_userId = *user;
        m_answer = answer;
    }
    co_return answer;
}

QList<RestaurantRef> KnownRestaurants::activeIn(const QJsonValue& answer)
{
    const QList<QJsonObject> objects = requireObjects(answer, "organizations/mine");
    QList<QJsonObject> active;
    // Filtering comes before readRecords, so an entry of another kind or status is not read as a
    // restaurant, whatever fields it lacks.
    for (const QJsonObject& object : objects) {
        if (object.value(QLatin1String("kind")) == QJsonValue(QStringLiteral("RESTAURANT")) &&
            object.value(QLatin1String("status")) == QJsonValue(QStringLiteral("ACTIVE")))
            active.append(object);
    }
    return readRecords("organizations/mine", &RestaurantRef::fromJson, active);
}

} // namespace velmora
