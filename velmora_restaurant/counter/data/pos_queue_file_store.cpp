#include "velmora_restaurant/counter/data/pos_queue_file_store.h"

#include "velmora_foundation/core/platform/lock_file.h"
#include "velmora_foundation/core/tasks/clock.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

namespace velmora {

namespace {

const QString kPosQueueFileStoreTag = QStringLiteral("[counter]");
// A save waits this long for another writer of the same file to finish its own.
constexpr std::chrono::milliseconds kLockWait{3000};
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Writes `text` as the whole content of `path`, atomically, synced to disk and readable by its owner
// only, in a folder that only its owner can open.
bool writeDurably(const QString& path, const QByteArray& text)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(folder, kOwnerOnly | QFileDevice::ExeOwner);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnerOnly))
        return false;
    // Left uncommitted, the temporary file goes and the old one stays as it was.
    if (file.write(text) != text.size() || !file.flush())
        return false;
    // commit() syncs the temporary file to disk before it takes the final name.
    return file.commit();
}

// The lock that every reader and writer of `path` holds while it reads or replaces the file.
std::unique_ptr<QLockFile> lockFor(const QString& path)
{
    // A live holder holds it for a few milliseconds.
    std::unique_ptr<QLockFile> lock = takeLockFile(path + QStringLiteral(".lock"), kLockWait);
    if (!lock)
        qDebug().noquote() << kPosQueueFileStoreTag << "the counter's operations are locked by another writer:" << path;
    return lock;
}

QSet<QString> keysOf(const QList<PendingOp>& ops)
{
    QSet<QString> keys;
    for (const PendingOp& op : ops)
        keys.insert(op.opKey);
    return keys;
}

} // namespace

PosQueueFileStore::PosQueueFileStore(QString filePath, const Clock& clock)
    : m_filePath{std::move(filePath)}, m_clock{clock}
{
}

QString PosQueueFileStore::pathFor(const QString& folder, const QString& restaurantId, const QString& userId)
{
    const QString name =
        QStringLiteral("pos_queue_v1-%1-%2.json")
            .arg(QString::fromLatin1(restaurantId.toUtf8().toHex()), QString::fromLatin1(userId.toUtf8().toHex()));
    return QDir(folder).filePath(name);
}

bool PosQueueFileStore::readFile(QByteArray& text) const
{
    text.clear();
    QFile file(m_filePath);
    if (!file.exists())
        return true;
    if (file.open(QIODevice::ReadOnly)) {
        text = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    qDebug().noquote() << kPosQueueFileStoreTag
                       << "stored operations cannot be read; they are left as they are:" << file.errorString();
    return false;
}

QList<PendingOp> PosQueueFileStore::load()
{
    if (!QFileInfo::exists(m_filePath) && !QFileInfo::exists(QFileInfo(m_filePath).absolutePath()))
        return {};
    const std::unique_ptr<QLockFile> lock = lockFor(m_filePath);
    QByteArray text;
    if (!lock || !readFile(text)) {
        m_blocked = true;
        return {};
    }
    removeLeftovers();
    m_seen = text;
    if (text.isEmpty() && !QFileInfo::exists(m_filePath))
        return {};
    Decoded decoded = decode(text, m_clock.now());
    m_held.unite(keysOf(decoded.ops));
    if (decoded.isComplete())
        return decoded.ops;
    if (decoded.unreadable)
        qDebug().noquote() << kPosQueueFileStoreTag << "stored operations are not a list; none could be read";
    else
        qDebug().noquote() << kPosQueueFileStoreTag << "stored operations are damaged;" << decoded.ops.size() << "read,"
                           << decoded.skipped << "left out";
    if (keepAside(text)) {
        qDebug().noquote() << kPosQueueFileStoreTag << "the stored text was kept as" << m_backupPath;
    } else {
        m_blocked = true;
        qDebug().noquote() << kPosQueueFileStoreTag
                           << "the stored text could not be kept aside; it will not be written over";
    }
    return decoded.ops;
}

bool PosQueueFileStore::save(const QList<PendingOp>& ops)
{
    if (m_blocked)
        return false;
    const std::unique_ptr<QLockFile> lock = lockFor(m_filePath);
    QByteArray stored;
    if (!lock || !readFile(stored))
        return false;
    // What another writer stored that this store never held stays.
    const Decoded decoded = decode(stored, m_clock.now());
    // A damaged text this store has not read before is kept aside first, as at load.
    if (!decoded.isComplete() && stored != m_seen && !keepAside(stored)) {
        qDebug().noquote() << kPosQueueFileStoreTag
                           << "the stored text could not be kept aside; it will not be written over";
        return false;
    }
    QList<PendingOp> merged = ops;
    const QSet<QString> listed = keysOf(ops);
    for (const PendingOp& theirs : decoded.ops) {
        if (!listed.contains(theirs.opKey) && !m_held.contains(theirs.opKey))
            merged.append(theirs);
    }
    const QByteArray text = encode(merged);
    if (!writeDurably(m_filePath, text)) {
        qDebug().noquote() << kPosQueueFileStoreTag << "the counter's operations could not be written to" << m_filePath;
        return false;
    }
    m_seen = text;
    m_held.unite(keysOf(ops));
    return true;
}

bool PosQueueFileStore::keepAside(const QByteArray& text)
{
    const QString stem =
        m_filePath + QStringLiteral(".unreadable-") + m_clock.now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = stem;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = stem + QLatin1Char('-') + QString::number(n);
    if (!writeDurably(aside, text))
        return false;
    m_backupPath = aside;
    return true;
}

void PosQueueFileStore::removeLeftovers() const
{
    const QFileInfo file(m_filePath);
    QDir folder = file.absoluteDir();
    // A save's temporary file is the file's name and six characters; under the lock none is being
    // written.
    for (const QFileInfo& temporary : folder.entryInfoList({file.fileName() + QStringLiteral(".??????")}, QDir::Files)) {
        if (QFile::remove(temporary.absoluteFilePath()))
            qDebug().noquote() << kPosQueueFileStoreTag << "removed the unfinished save" << temporary.fileName();
    }
    const QDateTime expired = m_clock.now().addDays(-keptAsideDays);
    for (const QFileInfo& copy :
         folder.entryInfoList({file.fileName() + QStringLiteral(".unreadable-*")}, QDir::Files)) {
        if (copy.lastModified() < expired && QFile::remove(copy.absoluteFilePath()))
            qDebug().noquote() << kPosQueueFileStoreTag << "removed a copy kept aside over a week ago" << copy.fileName();
    }
}

} // namespace velmora
