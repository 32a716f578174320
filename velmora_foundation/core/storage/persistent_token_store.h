#pragma once

#include "velmora_foundation/core/storage/key_value_backend.h"
#include "velmora_foundation/core/storage/token_store.h"
#include "velmora_foundation/core/tasks/shared_operation.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace velmora {

// The session kept in secure storage as one JSON value under "velmora.restaurant.session":
// {"access", "refresh", "profile"}. Memory is the working copy; storage is written behind it, one
// write after another in call order. Tokens go nowhere but the backend and are never logged.
class PersistentTokenStore final : public QObject, public TokenStore
{
    Q_OBJECT
    Q_DISABLE_COPY(PersistentTokenStore)

public:
    static constexpr const char* storageKey = "velmora.restaurant.session";

    // Opens the store and loads the stored session. Never fails: unreadable or damaged storage
    // gives a signed-out store.
    static QCoro::Task<std::unique_ptr<PersistentTokenStore>> open(std::shared_ptr<KeyValueBackend> backend);

    explicit PersistentTokenStore(std::shared_ptr<KeyValueBackend> backend);

    std::optional<Tokens> tokens() const override { return m_tokens; }
    std::optional<Profile> profile() const override { return m_profile; }
    QCoro::Task<> reload() override;
    void write(std::optional<Tokens> tokens) override;
    void writeProfile(Profile profile) override;

    // Completes when every write requested so far has reached storage (or failed).
    QCoro::Task<> flush() const { return m_pending.wait(); }

Q_SIGNALS:
    // A session could not be written to storage (no keyring, say): it holds for this run only,
    // and the next start will ask to sign in again.
    void saveFailed();

private:
    struct Stored
    {
        std::optional<Tokens> tokens;
        std::optional<Profile> profile;
    };
    static std::optional<Stored> parse(const QString& text);
    void persist();
    static QCoro::Task<> persistAfter(QPointer<PersistentTokenStore> owner, SharedOperation<> previous,
                                      std::shared_ptr<KeyValueBackend> backend, std::optional<QString> text);

    std::shared_ptr<KeyValueBackend> m_backend;
    std::optional<Tokens> m_tokens;
    std::optional<Profile> m_profile;
    SharedOperation<> m_pending = SharedOperation<>::completed();
    quint64 m_writes{0}; // writes requested so far; tells a reload that memory moved on meanwhile
};

} // namespace velmora
