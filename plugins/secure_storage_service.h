#pragma once

#include "engine/plugin_registry.h"

#include <QString>

#include <functional>
#include <optional>

namespace velmora {

// The machine's secure key-value store (Windows credential store, Secret Service on Linux).
class SecureStorageService : public PluginService
{
public:
    static constexpr const char* pluginName = "velmora_secure_storage";

    struct Result
    {
        bool ok = false;                // false when the store could not be reached or refused
        std::optional<QString> value;   // read: the value, none when the key is absent
        QString error;                  // a diagnostic for the log; never contains the value
    };
    using Done = std::function<void(Result)>;

    virtual void read(const QString& key, Done done) = 0;
    virtual void write(const QString& key, const QString& value, Done done) = 0;
    virtual void remove(const QString& key, Done done) = 0;
};

} // namespace velmora
