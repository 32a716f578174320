#pragma once

#include "tests/support/async_test.h"
#include "tests/support/fake_platform.h"
#include "tests/support/manual_clock.h"
#include "tests/support/memory_backend.h"
#include "velmora_auth/data/auth_api.h"
#include "velmora_auth/data/device_id_holder.h"
#include "velmora_auth/state/auth_controller.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace velmora::test {

inline const QString kSessionKey = QString::fromLatin1(PersistentTokenStore::storageKey);
inline const QString kOwnerPhone = QStringLiteral("+213555123456");

// A session answer of the platform.
inline QJsonObject sessionAnswer(const QString& id, const QString& phone, const QString& access = "A9",
                                 const QString& refresh = "R9")
{
    return QJsonObject{
        {"accessToken", access}, {"refreshToken", refresh}, {"user", QJsonObject{{"id", id}, {"phone", phone}}}};
}

// The "/me" answer for a phone trust.
inline QJsonObject meAnswer(const QJsonValue& phone, const QString& verification = "SIM_VERIFIED",
                            bool reassigned = false)
{
    return QJsonObject{
        {"id", "u1"}, {"phone", phone}, {"phoneVerification", verification}, {"phoneReassigned", reassigned}};
}

// Sign-in against the fake platform over the real stack: ApiClient, PersistentTokenStore on an
// in-memory secure store, AuthApi and a DeviceIdHolder on the same store. The controller is made
// on demand, so a test can prepare the stored session first. Several rigs may share one backend
// to play successive runs of the program.
struct AuthRig
{
    FakePlatform server;
    std::shared_ptr<MemoryBackend> backend;
    PersistentTokenStore store;
    ApiClient client;
    AuthApi api;
    DeviceIdHolder deviceIds;
    ManualClock clock;
    std::unique_ptr<AuthController> auth;

    static ApiClient::Timing fastTiming()
    {
        using namespace std::chrono_literals;
        ApiClient::Timing timing;
        timing.requestTimeout = 2s;
        timing.readRetryDelays = {};
        return timing;
    }

    explicit AuthRig(std::shared_ptr<MemoryBackend> shared = std::make_shared<MemoryBackend>(),
                     ApiClient::Timing timing = fastTiming())
        : backend(std::move(shared)), store(backend), client(server.baseUrl(), store, std::move(timing)),
          api(client, store), deviceIds(backend)
    {
        backend->latencyMs = 1;
        server.on("GET", "/auth/methods", FakeResponse::json(QJsonObject{{"verification", "otp"}}));
        server.on("GET", "/me", FakeResponse::json(meAnswer(kOwnerPhone)));
        server.on("POST", "/auth/logout", FakeResponse::empty(204));
    }

    // A session as a previous run left it, loaded the way the program loads it at start.
    bool storeSession(const Tokens& tokens, const std::optional<Profile>& profile)
    {
        QJsonObject value{{"access", tokens.access}, {"refresh", tokens.refresh}};
        value.insert("profile", profile ? QJsonValue(QJsonObject::fromVariantMap(toVariant(*profile))) : QJsonValue());
        backend->values.insert(kSessionKey, QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact)));
        return reload();
    }
    bool reload()
    {
        auto loaded = start(store.reload());
        return QTest::qWaitFor([&] { return loaded->done; }, 5000);
    }
    // Lets every storage write land.
    bool settle()
    {
        auto flushed = start(store.flush());
        return QTest::qWaitFor([&] { return flushed->done; }, 5000);
    }
    QJsonObject stored() const { return QJsonDocument::fromJson(backend->values.value(kSessionKey).toUtf8()).object(); }

    AuthController& controller()
    {
        if (!auth)
            auth = std::make_unique<AuthController>(api, deviceIds, clock);
        return *auth;
    }

private:
    static QVariantMap toVariant(const Profile& profile)
    {
        QVariantMap map;
        for (auto it = profile.cbegin(); it != profile.cend(); ++it)
            map.insert(it.key(), it.value());
        return map;
    }
};

} // namespace velmora::test
