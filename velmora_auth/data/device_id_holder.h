#pragma once

#include "velmora_foundation/core/tasks/shared_operation.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class KeyValueBackend;

// The random, stable name of this installation that the emergency sign-in sends with the phone
// number: "vd1-" and 32 lowercase hexadecimal digits, kept in secure storage under
// "velmora.device_id". Loaded once per run; a missing or unusable stored value is replaced.
// Sign-out and session expiry keep it.
class DeviceIdHolder
{
public:
    static constexpr const char* storageKey = "velmora.device_id";

    // Gives the stored text or none; may throw.
    using ReadOperation = std::function<QCoro::Task<std::optional<QString>>()>;
    // Stores a text; may throw.
    using WriteOperation = std::function<QCoro::Task<>(QString)>;

    DeviceIdHolder(ReadOperation read, WriteOperation write);
    // Reads and writes `backend` under "velmora.device_id".
    explicit DeviceIdHolder(std::shared_ptr<KeyValueBackend> backend);

    // The identifier. The first call starts the load; every later call shares it, so only one
    // identifier is ever made per run. Never fails.
    QCoro::Task<QString> id();

    // Reads the stored identifier; when it is missing, unreadable or invalid, makes a new one and
    // stores it (a failed write is ignored: the new identifier serves this run).
    static QCoro::Task<QString> loadDeviceId(ReadOperation read, WriteOperation write);
    // "vd1-" and 16 bytes of the system's cryptographically secure random source as hex.
    static QString newDeviceId();
    // Matches "^vd1-[0-9a-f]{32}$" exactly.
    static bool isValidDeviceId(const QString& text);

private:
    ReadOperation m_read;
    WriteOperation m_write;
    std::optional<SharedOperation<QString>> m_load;
};

} // namespace velmora
