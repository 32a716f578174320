#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace velmora {

// A storage failure of a KeyValueBackend (store locked, unreachable, refused).
class StorageException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Text storage by text key. Every operation throws StorageException when storage fails.
class KeyValueBackend
{
public:
    virtual ~KeyValueBackend() = default;
    // The stored text, or none when the key is absent.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
};

} // namespace velmora
