#pragma once

#include "velmora_foundation/core/storage/key_value_backend.h"

#include <QHash>
#include <QStringList>

#include <qcoro/qcorotimer.h>

namespace velmora::test {

// Secure storage in memory, with a log of operations and failures on demand. Each operation
// takes a short while, like the real store, so ordering bugs show.
class MemoryBackend final : public KeyValueBackend
{
public:
    QHash<QString, QString> values;
    QStringList log;     // "read KEY", "write KEY VALUE", "remove KEY"
    int failReads = 0;   // the next N reads fail
    int failWrites = 0;  // the next N writes fail
    int failRemoves = 0; // the next N removes fail
    int latencyMs = 5;

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(latencyMs));
        log.append("read " + key);
        if (failReads > 0) {
            --failReads;
            throw StorageException("read refused");
        }
        if (!values.contains(key))
            co_return std::nullopt;
        co_return values.value(key);
    }
    QCoro::Task<> write(QString key, QString value) override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(latencyMs));
        log.append("write " + key + " " + value);
        if (failWrites > 0) {
            --failWrites;
            throw StorageException("write refused");
        }
        values.insert(key, value);
    }
    QCoro::Task<> remove(QString key) override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(latencyMs));
        log.append("remove " + key);
        if (failRemoves > 0) {
            --failRemoves;
            throw StorageException("remove refused");
        }
        values.remove(key);
    }
};

} // namespace velmora::test
