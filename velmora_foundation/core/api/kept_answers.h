#pragma once

#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class ApiClient;
class TokenStore;

// The last answers the platform gave to the few reads a counter needs to work while the line is
// down: the user's restaurants with their roles (which open the home) and the counter's menu (which
// rings up sales into the queue). None holds a secret. A program started offline works on them until
// the platform answers, which decides again.
//
// One file per user and path in a folder of the program's own, readable by that user only, replaced
// atomically and written only when the answer changed, one write after the other. One memory per
// client, made by the program at start; a client without one keeps nothing.
class KeptAnswers : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(KeptAnswers)

public:
    // Keeps the answers of the users of `session` in `folder`; it lives as long as `client`.
    // `session` must outlive it.
    KeptAnswers(QString folder, const TokenStore& session, ApiClient& client);

    // The memory of `client`; null when the program gave it none.
    static KeptAnswers* of(ApiClient& client);

    // The file of one user's answer to GET `path` in `folder`; the path and the id are written in
    // hexadecimal, so they can reach no other file or folder.
    static QString pathFor(const QString& folder, const QString& userId, const QString& path);

    // A failure with this status left the platform's answer unknown: no answer came (0), or a
    // gateway stood in for the platform (502 to 504).
    static bool unanswered(int status) { return status == 0 || (status >= 502 && status <= 504); }

    // Keeps the platform's answer to GET `path` for the signed-in user; nothing without a user.
    void remember(const QString& path, const QJsonValue& answer);
    // The answer to GET `path` last kept for the signed-in user; none when none was, or it does not
    // read.
    QCoro::Task<std::optional<QJsonValue>> recall(QString path);

private:
    // An answer waiting to be kept, with the one kept before it, if any.
    struct Write
    {
        QString file;
        QString user;
        QString path;
        QJsonValue answer;
        std::optional<QJsonValue> before;
    };
    enum class Outcome { Unchanged, Written, Failed };
    struct Kept
    {
        Outcome outcome;
        // About the size of the answer kept before, as its file held it.
        qint64 beforeBytes;
    };

    // Writes `write`'s answer to its file unless it is the one kept before. Runs on a worker.
    static Kept keep(const Write& write);
    // Makes `userId` the user whose answers are held, forgetting another user's.
    void follow(const QString& userId);
    // Writes what waits, one write after the other, so an older answer never lands last.
    QCoro::Task<> writeWaiting();

    ApiClient& m_client;
    QString m_folder;
    const TokenStore& m_session;
    // The answers last kept or read for this user, by path: written again only when they change.
    QString m_userId;
    QHash<QString, QJsonValue> m_answers;
    QList<Write> m_waiting;
    bool m_writing{false};
};

} // namespace velmora
