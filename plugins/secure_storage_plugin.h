#pragma once

#include "plugins/secure_storage_service.h"

#include <QObject>

namespace QKeychain {
class Job;
}

namespace velmora {

// The machine's credential store through QtKeychain (Windows credential store, Secret Service).
// Never falls back to a plain file: when no secure store is reachable the operation fails. Values
// never appear in diagnostics.
class SecureStoragePlugin : public QObject, public SecureStorageService
{
    Q_OBJECT
    Q_DISABLE_COPY(SecureStoragePlugin)

public:
    static constexpr const char* serviceName = "velmora_restaurant";

    SecureStoragePlugin() = default;

    static void registerWithRegistrar(PluginRegistrar* registrar);

    void read(const QString& key, Done done) override;
    void write(const QString& key, const QString& value, Done done) override;
    void remove(const QString& key, Done done) override;

private:
    void start(QKeychain::Job* job, const QString& key, Done done);
};

} // namespace velmora
