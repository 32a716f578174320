#include "velmora_foundation/core/api/kept_answers.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/platform/file_io.h"
#include "velmora_foundation/core/storage/token_store.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/tasks/run_in_background.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <qcoro/qcorofuture.h>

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
    : QObject(&client), m_client(client), m_folder(std::move(folder)), m_session(session)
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
    std::optional<QJsonValue> before;
    if (const auto kept = m_answers.constFind(path); kept != m_answers.cend())
        before = *kept;
    m_answers.insert(path, answer);
    const QString file = pathFor(m_folder, *user, path);
    // A newer answer to the same read replaces one that waits, still weighed against the answer kept
    // before that one.
    const auto same = std::find_if(m_waiting.begin(), m_waiting.end(), [&](const Write& w) { return w.file == file; });
    if (same != m_waiting.end())
        same->answer = answer;
    else
        m_waiting.append(Write{file, *user, path, answer, std::move(before)});
    if (!m_writing)
        launchTask(writeWaiting(), kKeptAnswersTag, this);
}

KeptAnswers::Kept KeptAnswers::keep(const Write& write)
{
    // The answer kept before is about as long as its file.
    const qint64 beforeBytes = write.before ? QFileInfo(write.file).size() : 0;
    // Most answers repeat the last one: nothing to write.
    if (write.before && *write.before == write.answer)
        return {Outcome::Unchanged, beforeBytes};
    const QJsonObject stored{{kUserKey, write.user}, {kPathKey, write.path}, {kAnswerKey, write.answer}};
    const QByteArray text = QJsonDocument(stored).toJson(QJsonDocument::Compact);
    const bool written = writeFileNow(write.file, text, true) == QFileDevice::NoError;
    return {written ? Outcome::Written : Outcome::Failed, beforeBytes};
}

QCoro::Task<> KeptAnswers::writeWaiting()
{
    const QPointer<KeptAnswers> self(this);
    m_writing = true;
    while (!m_waiting.isEmpty()) {
        Write write = m_waiting.takeFirst();
        // Weighing a long answer against the last one and writing it out take the window's thread
        // milliseconds: both are done on a worker. The file is replaced whole, so a program ended
        // meanwhile leaves the old answer or the new one.
        QFuture<Kept> keeping = runInBackground([write]() { return keep(write); });
        const Kept kept = co_await keeping;
        if (!self)
            co_return;
        // The answer still serves from memory; only a restart offline misses it.
        if (kept.outcome == Outcome::Failed)
            qDebug().noquote() << kKeptAnswersTag << "an answer could not be kept in" << write.file;
        // The answer replaced is let go here, once the worker is done with it: freeing on the worker
        // the values the window's thread made would slow the window, still busy with the new answer.
        // A long one goes as the client lets go of its long readings.
        if (kept.beforeBytes > ApiClient::readInPlaceBytes)
            m_client.releaseOff(std::move(write), kept.beforeBytes);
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
