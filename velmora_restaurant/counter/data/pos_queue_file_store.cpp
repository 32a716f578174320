#include "velmora_restaurant/counter/data/pos_queue_file_store.h"

#include "velmora_foundation/core/tasks/clock.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace velmora {

namespace {

const QString kPosQueueFileStoreTag = QStringLiteral("[counter]");

// Writes `text` as the whole content of `path`, atomically and synced to disk.
bool writeDurably(const QString& path, const QByteArray& text)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Left uncommitted, the temporary file goes and the old one stays as it was.
    if (file.write(text) != text.size() || !file.flush())
        return false;
    // commit() syncs the temporary file to disk before it takes the final name.
    return file.commit();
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

QList<PendingOp> PosQueueFileStore::load()
{
    QFile file(m_filePath);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        m_blocked = true;
        qDebug().noquote() << kPosQueueFileStoreTag
                           << "stored operations cannot be read; they are left as they are:" << file.errorString();
        return {};
    }
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_blocked = true;
        qDebug().noquote() << kPosQueueFileStoreTag
                           << "stored operations cannot be read; they are left as they are:" << file.errorString();
        return {};
    }
    Decoded decoded = decode(text, m_clock.now());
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
    if (writeDurably(m_filePath, encode(ops)))
        return true;
    qDebug().noquote() << kPosQueueFileStoreTag << "the counter's operations could not be written to" << m_filePath;
    return false;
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

} // namespace velmora
