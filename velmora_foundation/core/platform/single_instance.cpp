/*
 * Decides whether this start may use a data folder, and lets a later start reach the program that
 * holds it. claim tries the lock file first; the winner then listens on a local socket named after
 * the folder, while a loser writes one line to that socket and gets null. A folder that cannot be
 * made or locked gives an object without lock or server, so a non-null result means "go on", not
 * "the folder is held".
 */
#include "velmora_foundation/core/platform/single_instance.h"

#include "velmora_foundation/core/platform/lock_file.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>

#include <qcoro/qcorolocalsocket.h>

namespace velmora {

namespace {

const QString kSingleInstanceTag = QStringLiteral("[app]");
const QByteArray kActivate = QByteArrayLiteral("activate\n");
// Applies to connecting and to writing separately, so a silent holder can delay a start by about 4
// seconds.
constexpr std::chrono::milliseconds kAskTimeout{2000};

// Asks the program listening on `name` for its window; false when nobody answered.
QCoro::Task<bool> askRunning(QString name)
{
    QLocalSocket socket;
    auto connecting = qCoro(socket).connectToServer(name, QIODevice::WriteOnly, kAskTimeout);
    if (!co_await std::move(connecting))
        co_return false;
    socket.write(kActivate);
    auto writing = qCoro(socket).waitForBytesWritten(kAskTimeout);
    const std::optional<qint64> written = co_await std::move(writing);
    socket.disconnectFromServer();
    // True means the request was written, not that it was acted on: no reply is read.
    co_return written.has_value();
}

} // namespace

SingleInstance::SingleInstance(std::unique_ptr<QLockFile> lock, QString folder)
    : m_lock{std::move(lock)}, m_folder{std::move(folder)}
{
}

SingleInstance::~SingleInstance()
{
    // Closed here because m_lock is destroyed before QObject deletes its children: the socket must
    // be gone before the folder is free for the next holder.
    if (m_server)
        m_server->close();
}

QString SingleInstance::serverName(const QString& folder)
{
    // Both sides must derive the same name, so a relative path is made absolute first. The 24 hex
    // digits keep 96 bits of the hash and give a name of fixed length.
    const QByteArray hash =
        QCryptographicHash::hash(QDir(folder).absolutePath().toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("velmora-restaurant-") + QString::fromLatin1(hash);
}

QCoro::Task<std::unique_ptr<SingleInstance>> SingleInstance::claim(QString folder)
{
    const QString name = serverName(folder);
    if (!QDir().mkpath(folder)) {
        qDebug().noquote() << kSingleInstanceTag << "the data folder cannot be made; a second start is not refused";
        co_return std::unique_ptr<SingleInstance>(new SingleInstance(nullptr, folder));
    }
    const QString lockPath = QDir(folder).filePath(QStringLiteral("instance.lock"));
    if (std::unique_ptr<QLockFile> lock = takeLockFile(lockPath, std::chrono::milliseconds(0))) {
        std::unique_ptr<SingleInstance> held(new SingleInstance(std::move(lock), folder));
        held->listen();
        co_return held;
    }
    // The failed attempt gave no reason, so a probe asks for it: only LockFailedError means that
    // another program holds the file.
    if (QLockFile probe(lockPath); probe.tryLock(0) || probe.error() != QLockFile::LockFailedError) {
        qDebug().noquote() << kSingleInstanceTag << "the data folder cannot be locked; a second start is not refused";
        co_return std::unique_ptr<SingleInstance>(new SingleInstance(nullptr, folder));
    }
    auto asking = askRunning(name);
    if (!co_await std::move(asking))
        qDebug().noquote() << kSingleInstanceTag << "another program holds the data folder but did not answer";
    co_return std::unique_ptr<SingleInstance>();
}

void SingleInstance::listen()
{
    const QString name = serverName(m_folder);
    m_server = new QLocalServer(this);
    // Only this user's programs may ask for the window.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock: a socket left by a program that died is ours to replace.
    QLocalServer::removeServer(name);
    // The lock stays held on failure, so later starts are still refused and merely get no answer.
    if (!m_server->listen(name)) {
        qDebug().noquote() << kSingleInstanceTag << "a second start cannot reach this window:" << m_server->errorString();
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::takeConnections);
}

void SingleInstance::takeConnections()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const QPointer<QLocalSocket> guard(socket);
        connect(socket, &QLocalSocket::readyRead, this, [this, guard] {
            if (!guard)
                return;
            // Only the one request is understood; anything else ends the connection.
            if (!guard->canReadLine()) {
                // A partial line waits for the next readyRead, but the request is 9 bytes with its
                // newline, so 10 bytes without one cannot become it.
                if (guard->bytesAvailable() > kActivate.size())
                    guard->abort();
                return;
            }
            // Reads at most 10 bytes: a longer line comes back cut and fails the comparison below.
            const QByteArray request = guard->readLine(kActivate.size() + 1);
            guard->disconnectFromServer();
            if (request == kActivate)
                emit activationRequested();
        });
    }
}

} // namespace velmora
