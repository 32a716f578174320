/*
 * Supplies the installation's identifier by loading it once and sharing that single load between
 * all callers. id() starts loadDeviceId() on the first call; it reads the stored text, checks it,
 * and otherwise makes a fresh identifier and tries to store it. Storage is reached only through
 * the two operations given at construction, so any reader and writer pair can stand in for the
 * backend. Storage errors end in a log line and not in a failure for the caller.
 */
#include "velmora_auth/data/device_id_holder.h"

#include "velmora_auth/domain/auth_log_tag.h"
#include "velmora_foundation/core/storage/key_value_backend.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace velmora {

namespace {

const QString kKey = QString::fromLatin1(DeviceIdHolder::storageKey);

// The backend travels by value, so it lives as long as the operation.
QCoro::Task<std::optional<QString>> readStored(std::shared_ptr<KeyValueBackend> backend)
{
    auto read = backend->read(kKey);
    co_return co_await std::move(read);
}

QCoro::Task<> writeStored(std::shared_ptr<KeyValueBackend> backend, QString value)
{
    auto write = backend->write(kKey, std::move(value));
    co_await std::move(write);
}

} // namespace

DeviceIdHolder::DeviceIdHolder(ReadOperation read, WriteOperation write)
    : m_read(std::move(read)), m_write(std::move(write))
{
}

DeviceIdHolder::DeviceIdHolder(std::shared_ptr<KeyValueBackend> backend)
    : DeviceIdHolder([backend] { return readStored(backend); },
                     [backend](QString value) { return writeStored(backend, std::move(value)); })
{
}

QCoro::Task<QString> DeviceIdHolder::id()
{
    // The load is kept after it finishes, so later calls get the same identifier without reading
    // storage again.
    if (!m_load)
        m_load = SharedOperation<QString>::start(loadDeviceId(m_read, m_write));
    return m_load->wait();
}

QCoro::Task<QString> DeviceIdHolder::loadDeviceId(ReadOperation read, WriteOperation write)
{
    std::optional<QString> stored;
    try {
        auto reading = read();
        stored = co_await std::move(reading);
    } catch (const std::exception& e) {
        // Counts as nothing stored; the value itself never reaches the log.
        qWarning().noquote() << kAuthLogTag << "device id unreadable:" << e.what();
    } catch (...) {
        qWarning().noquote() << kAuthLogTag << "device id unreadable";
    }
    // An unreadable, missing or malformed value all continue below, where the stored text is
    // overwritten.
    if (stored && isValidDeviceId(*stored))
        co_return *stored;

    const QString fresh = newDeviceId();
    try {
        auto writing = write(fresh);
        co_await std::move(writing);
    } catch (const std::exception& e) {
        qWarning().noquote() << kAuthLogTag << "device id not stored:" << e.what();
    } catch (...) {
        qWarning().noquote() << kAuthLogTag << "device id not stored";
    }
    // Returned even when the write failed; the next run then finds nothing usable and makes
    // another identifier.
    co_return fresh;
}

QString DeviceIdHolder::newDeviceId()
{
    QString id = QStringLiteral("vd1-");
    QRandomGenerator* source = QRandomGenerator::system();
    for (int i = 0; i < 16; ++i) {
        const auto byte = static_cast<uint>(source->bounded(256));
        // Padding to two digits keeps the length fixed: byte 10 becomes "0a", and 16 bytes give
        // the 32 digits that isValidDeviceId() demands.
        id += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return id;
}

bool DeviceIdHolder::isValidDeviceId(const QString& text)
{
    // Anchored as a whole: "$" alone would also accept a trailing line break.
    static const QRegularExpression valid(QRegularExpression::anchoredPattern(QStringLiteral("vd1-[0-9a-f]{32}")));
    return valid.match(text).hasMatch();
}

} // namespace velmora
