#include "velmora_foundation/core/api/kept_answers.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/platform/file_io.h"
#include "velmora_foundation/core/storage/token_store.h"
#include "velmora_foundation/core/tasks/launch_task.h"

#include <QDebug>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace velmora {

namespace {

const QString kKeptAnswersTag = QStringLiteral("[api]");
constexpr QLatin1StringView kUserKey{"user"};
constexpr QLatin1StringView kPathKey{"path"};
constexpr QLatin1StringView kAnswerKey{"answer"};

QString hex(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toHex());
}

} // namespace

KeptAnswers::KeptAnswers(QString folder, const TokenStore& session, ApiClient& client)
    : QObject(&client), m_folder(std::move(folder)), m_session(session)
{
}

KeptAnswers* KeptAnswers::of(ApiClient& client)
{
    return client.findChild<KeptAnswers*>(QString(), Qt::FindDirectChildrenOnly);
}

QString KeptAnswers::pathFor(const QString& folder, const QString& userId, const QString& path)
{
    return QDir(folder).filePath(QStringLiteral("answer-%1-%2.json").arg(hex(userId), hex(path)));
}

void KeptAnswers::follow(const QString& userId)
{
    if (userId != m_userId) {
        m_userId = userId;
        m_answers.clear();
    }
}

void KeptAnswers::remember(const QString& path, const QJsonValue& answer)
{
    const std::optional<QString> user = m_session.userId();
    if (!user || user->isEmpty() || m_folder.isEmpty())
        return;
    follow(*user);
    // Most answers repeat the last one: nothing to write.
    if (const auto kept = m_answers.constFind(path); kept != m_answers.cend() && *kept == answer)
        return;
    m_answers.insert(path, answer);
    const QString file = pathFor(m_folder, *user, path);
    const QJsonObject stored{{kUserKey, *user}, {kPathKey, path}, {kAnswerKey, answer}};
    Write write{file, QJsonDocument(stored).toJson(QJsonDocument::Compact)};
    // A newer answer to the same read replaces one that waits.
    const auto same = std::find_if(m_waiting.begin(), m_waiting.end(), [&](const Write& w) { return w.file == file; });
    if (same != m_waiting.end())
        *same = std::move(write);
    else
        m_waiting.append(std::move(write));
    if (!m_writing)
        launchTask(writeWaiting(), kKeptAnswersTag, this);
}

QCoro::Task<> KeptAnswers::writeWaiting()
{
    const QPointer<KeptAnswers> self(this);
    m_writing = true;
    while (!m_waiting.isEmpty()) {
        const Write write = m_waiting.takeFirst();
        auto writing = writeFileInBackground(write.file, write.text, true);
        const bool written = co_await std::move(writing);
        if (!self)
            co_return;
        // The answer still serves from memory; only a restart offline misses it.
        if (!written)
            qDebug().noquote() << kKeptAnswersTag << "an answer could not be kept in" << write.file;
    }
    m_writing = false;
}

QCoro::Task<std::optional<QJsonValue>> KeptAnswers::recall(QString path)
{
    const std::optional<QString> user = m_session.userId();
    if (!user || user->isEmpty() || m_folder.isEmpty())
        co_return std::nullopt;
    follow(*user);
    if (const auto kept = m_answers.constFind(path); kept != m_answers.cend())
        co_return *kept;
    const QPointer<KeptAnswers> self(this);
    auto reading = readFileInBackground(pathFor(m_folder, *user, path));
    const std::optional<QByteArray> text = co_await std::move(reading);
    if (!self || !text)
        co_return std::nullopt;
    const QJsonObject stored = QJsonDocument::fromJson(*text).object();
    // A file of another user or read (renamed by hand) is none of this one's.
    if (stored.value(kUserKey) != QJsonValue(*user) || stored.value(kPathKey) != QJsonValue(path) ||
        !stored.contains(kAnswerKey))
        co_return std::nullopt;
    const QJsonValue answer = stored.value(kAnswerKey);
    // An answer remembered meanwhile is the newer one.
    if (m_session.userId() == user) {
        follow(*user);
        if (!m_answers.contains(path))
            m_answers.insert(path, answer);
    }
    co_return answer;
}

} // namespace velmora
