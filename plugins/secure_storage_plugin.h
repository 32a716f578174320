#pragma once

#include "plugins/secure_storage_service.h"

#include <QObject>
#include <QPointer>

#include <unordered_map>

namespace velmora {

class KeyringWorker;

// The machine's credential store through QtKeychain (Windows credential store, Secret Service).
// Never falls back to a plain file: when no secure store is reachable the operation fails. Values
// never appear in diagnostics.
//
// The store's calls run on a thread of their own, shared by every instance for the whole run: on
// Linux a first call loads libsecret, opens a bus connection and agrees a session key with the
// Secret Service (a Diffie-Hellman exchange), work that would otherwise hold up the UI thread at
// start-up. Answers come back on the thread that owns the plug-in, in the order of the calls.
class SecureStoragePlugin : public QObject, public SecureStorageService
{
    Q_OBJECT
    Q_DISABLE_COPY(SecureStoragePlugin)

public:
    static constexpr const char* serviceName = "velmora_restaurant";

    SecureStoragePlugin();
    ~SecureStoragePlugin() override;

    static void registerWithRegistrar(PluginRegistrar* registrar);

    void read(const QString& key, Done done) override;
    void write(const QString& key, const QString& value, Done done) override;
    void remove(const QString& key, Done done) override;

private:
    enum class Call { read, write, remove };

    void start(Call call, const QString& key, const QString& value, Done done);
    void answer(quint64 id, bool ok, bool found, const QString& value, const QString& error);

    QPointer<KeyringWorker> m_worker;
    std::unordered_map<quint64, Done> m_waiting;
    quint64 m_lastCall = 0;

    friend class KeyringWorker;
};

} // namespace velmora
