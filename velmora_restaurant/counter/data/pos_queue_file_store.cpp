#include "velmora_restaurant/counter/data/pos_queue_file_store.h"

#include "velmora_foundation/core/platform/file_io.h"
#include "velmora_foundation/core/platform/lock_file.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_restaurant/counter/domain/counter_log_tag.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStorageInfo>

#include <utility>

namespace velmora {

namespace {

// A save waits this long for another writer of the same file to finish its own.
constexpr std::chrono::milliseconds kLockWait{3000};
// Free space below a text's size and a block of the disk means a failed write found the disk full.
constexpr qint64 kSpaceMargin = 4096;

// The path itself when it exists, else the nearest folder above it that does.
QString nearestExisting(const QString& path)
{
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo::exists(current)) {
        const QString up = QFileInfo(current).absolutePath();
        if (up == current)
            break;
        current = up;
    }
    return current;
}

// Why writing `size` bytes into `folder` failed, after the file reported `error` (NoError when
// no file was opened): a full disk, a folder that cannot be made or written, or something else.
StoreProblem problemOf(QFileDevice::FileError error, const QString& folder, qint64 size)
{
    if (error == QFileDevice::ResourceError)
        return StoreProblem::noSpace;
    const QFileInfo place(nearestExisting(folder));
    if (!place.isDir() || !place.isWritable())
        return StoreProblem::notWritable;
    const QStorageInfo disk(place.absoluteFilePath());
    if (disk.isValid() && disk.isReadOnly())
        return StoreProblem::notWritable;
    if (disk.isValid() && disk.bytesAvailable() < size + kSpaceMargin)
        return StoreProblem::noSpace;
    return StoreProblem::other;
}

// Writes `text` as the whole content of `path`, atomically, synced to disk and readable by its owner
// only, in a folder that only its owner can open. Why it failed; none when it is on disk.
std::optional<StoreProblem> writeDurably(const QString& path, const QByteArray& text)
{
    const QFileDevice::FileError error = writeFileNow(path, text, true);
    if (error == QFileDevice::NoError)
        return std::nullopt;
    qDebug().noquote() << kCounterLogTag << "writing" << path << "failed, error" << error;
    // A folder that cannot be made is told by the folder's state, as any other failure to open.
    return problemOf(error == QFileDevice::OpenError ? QFileDevice::NoError : error, QFileInfo(path).absolutePath(),
                     text.size());
}

// The lock that every reader and writer of `path` holds while it reads or replaces the file; none
// when it cannot be taken, and `why`.
std::unique_ptr<QLockFile> lockFor(const QString& path, StoreProblem& why)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        why = problemOf(QFileDevice::NoError, folder, 0);
        return nullptr;
    }
    // A live holder holds it for a few milliseconds.
    QLockFile::LockError error = QLockFile::NoError;
    if (std::unique_ptr<QLockFile> lock = takeLockFile(path + QStringLiteral(".lock"), kLockWait, &error))
        return lock;
    switch (error) {
    case QLockFile::LockFailedError:
        why = StoreProblem::locked;
        qDebug().noquote() << kCounterLogTag << "the counter's operations are locked by another writer:" << path;
        break;
    case QLockFile::PermissionError:
        why = StoreProblem::notWritable;
        break;
    default:
        why = problemOf(QFileDevice::NoError, folder, 0);
        break;
    }
    return nullptr;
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

int PosQueueFileStore::waitingOfOthers() const
{
    const QFileInfo own(m_filePath);
    // "pos_queue_v1-RESTAURANT-USER.json", the ids in hexadecimal: the same restaurant's files share
    // all up to the user.
    const QString name = own.fileName();
    const qsizetype userStart = name.lastIndexOf(QLatin1Char('-'));
    if (userStart <= 0 || !name.endsWith(QLatin1String(".json")))
        return 0;
    int waiting = 0;
    const QFileInfoList files =
        own.absoluteDir().entryInfoList({name.left(userStart + 1) + QStringLiteral("*.json")}, QDir::Files);
    for (const QFileInfo& file : files) {
        if (file.fileName() == name)
            continue;
        QFile theirs(file.absoluteFilePath());
        if (!theirs.open(QIODevice::ReadOnly))
            continue;
        for (const PendingOp& op : decode(theirs.readAll(), m_clock.now()).ops)
            waiting += op.err ? 0 : 1;
    }
    return waiting;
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
    qDebug().noquote() << kCounterLogTag
                       << "stored operations cannot be read; they are left as they are:" << file.errorString();
    return false;
}

QList<PendingOp> PosQueueFileStore::load()
{
    if (!QFileInfo::exists(m_filePath) && !QFileInfo::exists(QFileInfo(m_filePath).absolutePath()))
        return {};
    StoreProblem why = StoreProblem::other;
    const std::unique_ptr<QLockFile> lock = lockFor(m_filePath, why);
    // Without the lock (a full disk has no room for it) the operations are still read: a save
    // replaces the file whole, so a reader sees one list or the other. Saves are tried as usual.
    if (!lock)
        m_problem = why;
    QByteArray text;
    if (!readFile(text)) {
        m_damage = PosQueueDamage{m_filePath, {}, 0};
        refuseSaves(StoreProblem::blocked);
        return {};
    }
    // A save's unfinished files can only be told from another writer's under the lock.
    if (lock)
        removeLeftovers();
    m_seen = text;
    if (text.isEmpty() && !QFileInfo::exists(m_filePath))
        return {};
    Decoded decoded = decode(text, m_clock.now());
    m_held.unite(keysOf(decoded.ops));
    if (decoded.isComplete())
        return decoded.ops;
    if (decoded.unreadable)
        qDebug().noquote() << kCounterLogTag << "stored operations are not a list; none could be read";
    else
        qDebug().noquote() << kCounterLogTag << "stored operations are damaged;" << decoded.ops.size() << "read,"
                           << decoded.skipped << "left out";
    if (setAsideDamaged(text, decoded.skipped))
        refuseSaves(StoreProblem::blocked);
    return decoded.ops;
}

bool PosQueueFileStore::save(const QList<PendingOp>& ops)
{
    if (m_refusal)
        return failed(*m_refusal);
    StoreProblem why = StoreProblem::other;
    const std::unique_ptr<QLockFile> lock = lockFor(m_filePath, why);
    if (!lock)
        return failed(why);
    QByteArray stored;
    if (!readFile(stored))
        return failed(StoreProblem::blocked);
    // What another writer stored that this store never held stays.
    const Decoded decoded = decode(stored, m_clock.now());
    // A damaged text this store has not read before is kept aside first, as at load.
    if (!decoded.isComplete() && stored != m_seen) {
        if (const std::optional<StoreProblem> notKept = setAsideDamaged(stored, decoded.skipped))
            return failed(*notKept);
    }
    QList<PendingOp> merged = ops;
    const QSet<QString> listed = keysOf(ops);
    for (const PendingOp& theirs : decoded.ops) {
        if (!listed.contains(theirs.opKey) && !m_held.contains(theirs.opKey))
            merged.append(theirs);
    }
    const QByteArray text = encode(merged);
    if (const std::optional<StoreProblem> notWritten = writeDurably(m_filePath, text)) {
        qDebug().noquote() << kCounterLogTag << "the counter's operations could not be written to" << m_filePath;
        return failed(*notWritten);
    }
    m_seen = text;
    m_held.unite(keysOf(ops));
    m_problem.reset();
    return true;
}

std::optional<PosQueueDamage> PosQueueFileStore::takeDamage()
{
    return std::exchange(m_damage, std::nullopt);
}

void PosQueueFileStore::refuseSaves(StoreProblem why)
{
    m_refusal = why;
    m_problem = why;
}

bool PosQueueFileStore::failed(StoreProblem why)
{
    m_problem = why;
    return false;
}

std::optional<StoreProblem> PosQueueFileStore::setAsideDamaged(const QByteArray& text, int unread)
{
    const std::optional<StoreProblem> notKept = keepAside(text);
    if (notKept)
        qDebug().noquote() << kCounterLogTag << "the stored text could not be kept aside; it will not be written over";
    else
        qDebug().noquote() << kCounterLogTag << "the stored text was kept as" << m_backupPath;
    if (text != m_reported) {
        m_reported = text;
        m_damage = PosQueueDamage{m_filePath, notKept ? QString() : m_backupPath, unread};
    }
    return notKept;
}

std::optional<StoreProblem> PosQueueFileStore::keepAside(const QByteArray& text)
{
    const QString stem =
        m_filePath + QStringLiteral(".unreadable-") + m_clock.now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = stem;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = stem + QLatin1Char('-') + QString::number(n);
    if (const std::optional<StoreProblem> notWritten = writeDurably(aside, text))
        return notWritten;
    m_backupPath = aside;
    return std::nullopt;
}

void PosQueueFileStore::removeLeftovers() const
{
    const QFileInfo file(m_filePath);
    QDir folder = file.absoluteDir();
    // A save's temporary file is the file's name and six characters; under the lock none is being
    // written.
    for (const QFileInfo& temporary :
         folder.entryInfoList({file.fileName() + QStringLiteral(".??????")}, QDir::Files)) {
        if (QFile::remove(temporary.absoluteFilePath()))
            qDebug().noquote() << kCounterLogTag << "removed the unfinished save" << temporary.fileName();
    }
    const QDateTime expired = m_clock.now().addDays(-keptAsideDays);
    for (const QFileInfo& copy :
         folder.entryInfoList({file.fileName() + QStringLiteral(".unreadable-*")}, QDir::Files)) {
        if (copy.lastModified() < expired && QFile::remove(copy.absoluteFilePath()))
            qDebug().noquote() << kCounterLogTag << "removed a copy kept aside over a week ago" << copy.fileName();
    }
}

} // namespace velmora
