#include "velmora_foundation/core/storage/persistent_token_store.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

namespace velmora {

namespace {
const QString kTokensKey = QString::fromLatin1(PersistentTokenStore::storageKey);
}

QCoro::Task<std::unique_ptr<PersistentTokenStore>> PersistentTokenStore::open(std::shared_ptr<KeyValueBackend> backend)
{
    auto store = std::make_unique<PersistentTokenStore>(std::move(backend));
    co_await store->reload();
    co_return store;
}

PersistentTokenStore::PersistentTokenStore(std::shared_ptr<KeyValueBackend> backend) : m_backend(std::move(backend)) {}

std::optional<PersistentTokenStore::Stored> PersistentTokenStore::parse(const QString& text)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject obj = doc.object();
    const QJsonValue access = obj.value("access");
    const QJsonValue refresh = obj.value("refresh");
    // An empty access token is accepted (the next request refreshes it); an empty refresh token is not.
    if (!access.isString() || !refresh.isString() || refresh.toString().isEmpty())
        return std::nullopt;
    Stored stored;
    stored.tokens = Tokens{access.toString(), refresh.toString()};
    const QJsonValue profile = obj.value("profile");
    if (profile.isObject()) {
        Profile map;
        const QJsonObject p = profile.toObject();
        for (auto it = p.begin(); it != p.end(); ++it) {
            if (!it.value().isString())
                return std::nullopt;
            map.insert(it.key(), it.value().toString());
        }
        stored.profile = map;
    }
    // A profile that is not an object (null, absent or anything else) gives tokens without a profile.
    return stored;
}

QCoro::Task<> PersistentTokenStore::reload()
{
    // Every write requested so far reaches storage first. The store lives for the whole run, so
    // `this` stays valid across the awaits.
    const quint64 writesBefore = m_writes;
    co_await m_pending.wait();
    std::optional<QString> text;
    try {
        text = co_await m_backend->read(kTokensKey);
    } catch (const std::exception& e) {
        qWarning().noquote() << "[session] stored session unreadable:" << e.what();
        co_return; // memory stays as it was (signed out at start-up)
    }
    // A write requested since this reload began is newer than anything storage could hand back:
    // memory keeps it and storage catches up through the write chain.
    if (m_writes != writesBefore)
        co_return;
    if (!text) {
        m_tokens.reset();
        m_profile.reset();
        co_return;
    }
    const auto stored = parse(*text);
    if (!stored) {
        // A damaged value signs the user out; the entry stays until the next write.
        qWarning().noquote() << "[session] stored session is damaged; starting signed out";
        m_tokens.reset();
        m_profile.reset();
        co_return;
    }
    m_tokens = stored->tokens;
    m_profile = stored->profile;
}

void PersistentTokenStore::write(std::optional<Tokens> tokens)
{
    m_tokens = std::move(tokens);
    if (!m_tokens)
        m_profile.reset();
    persist();
}

void PersistentTokenStore::writeProfile(Profile profile)
{
    m_profile = std::move(profile);
    persist();
}

void PersistentTokenStore::persist()
{
    // Serialise now, from the state of this moment; an empty session is never written.
    std::optional<QString> text;
    if (m_tokens) {
        QJsonObject obj{{"access", m_tokens->access}, {"refresh", m_tokens->refresh}};
        if (m_profile) {
            QJsonObject p;
            for (auto it = m_profile->cbegin(); it != m_profile->cend(); ++it)
                p.insert(it.key(), it.value());
            obj.insert("profile", p);
        } else {
            obj.insert("profile", QJsonValue::Null);
        }
        text = QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact));
    }
    ++m_writes;
    m_pending = SharedOperation<>::start(persistAfter(this, m_pending, m_backend, std::move(text)));
}

QCoro::Task<> PersistentTokenStore::persistAfter(QPointer<PersistentTokenStore> owner, SharedOperation<> previous,
                                                 std::shared_ptr<KeyValueBackend> backend, std::optional<QString> text)
{
    // persistAfter never throws, so the chain cannot break; waiting is only for the order.
    co_await previous.wait();
    if (text) {
        try {
            co_await backend->write(kTokensKey, *text);
        } catch (const std::exception& e) {
            // Memory stays right for this run; the previous stored session may come back next start.
            qWarning().noquote() << "[session] saving the session failed:" << e.what();
            if (owner)
                Q_EMIT owner->saveFailed();
        }
        co_return;
    }
    // A sign-out that does not reach storage would bring the previous user back signed in at the
    // next start, so a failed deletion is tried once more before it is given up and logged.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        try {
            co_await backend->remove(kTokensKey);
            co_return;
        } catch (const std::exception& e) {
            qWarning().noquote() << "[session] removing the stored session failed (attempt" << attempt
                                 << "):" << e.what();
        }
    }
}

} // namespace velmora
