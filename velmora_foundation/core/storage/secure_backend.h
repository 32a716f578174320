#pragma once

#include "velmora_foundation/core/storage/key_value_backend.h"

#include <memory>

namespace velmora {

class PluginRegistry;
class SecureStorageService;

// The session's storage: the machine's secure key-value store, reached through the secure-storage
// plug-in. Without the plug-in, or when the store is locked or unreachable, every operation throws
// StorageException, so the program stays signed out; it never falls back to a plain file. Values
// never appear in exception texts or logs.
//
// The store is asked once per run: its operations reach the plug-in one after another, and after
// the first one that fails every later one fails at once without reaching it. A locked or missing
// keyring makes the desktop ask for a password at each operation, and one refusal says what the
// user wants for the whole run.
class SecureBackend final : public KeyValueBackend
{
public:
    // `service` may be null (no secure storage on this machine); it must outlive the backend.
    explicit SecureBackend(SecureStorageService* service);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    // The order of the operations and the first failure of the run.
    struct Turns;

private:
    SecureStorageService* m_service{nullptr};
    std::shared_ptr<Turns> m_turns;
};

// The backend of the session store: the secure store registered in `registry`.
std::shared_ptr<KeyValueBackend> defaultSessionBackend(PluginRegistry& registry);

} // namespace velmora
