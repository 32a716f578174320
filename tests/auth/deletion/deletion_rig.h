/*
 * Sets up a signed-in client against the fake platform for tests of account deletion, with
 * ready-made challenge answers. The preview is given by the test, and the status stays pending
 * until a test registers something else.
 */
#pragma once

#include "tests/auth/core/auth_rig.h"
#include "tests/support/platform_rig.h"
#include "velmora_auth/data/auth_v2_api.h"
#include "velmora_auth/data/v2_transport.h"

#include <QDateTime>
#include <QJsonObject>

namespace velmora::test {

inline const QString kDeletionPhone = QStringLiteral("+213555123456");

// The deletion endpoints over the real client and the fake platform, signed in.
struct DeletionPlatform
{
    PlatformRig rig{AuthRig::fastTiming()};
    // Built from the client of the rig, so it has to be declared after it; it is also destroyed
    // first.
    AuthV2Api api{std::make_unique<V2Transport>(rig.client)};

    explicit DeletionPlatform(const QJsonObject& preview)
    {
        rig.signIn();
        rig.server.on("POST", "/me/deletion/preview", FakeResponse::json(preview));
        rig.server.on("POST", "/me/deletion/status", FakeResponse::json(QJsonObject{{"status", "PENDING"}}));
    }

    // Takes the last part of the path only, such as "preview" or "status".
    QList<RecordedRequest> requests(const char* step) const
    {
        return rig.server.requests("POST", QStringLiteral("/me/deletion/") + step);
    }
};

// A reverse-SMS challenge of the deletion start.
inline QJsonObject deletionSmsChallenge(const QString& androidLink = QStringLiteral("sms:+213770000111?body=DEL%20771"))
{
    // The expiry is ten minutes from the system time, so the challenge is still open when a test
    // uses it.
    return QJsonObject{
        {"mode", "send_sms"},
        {"requestId", "del-1"},
        {"pollToken", "pt-1"},
        {"phone", kDeletionPhone},
        {"receiver", QJsonObject{{"phone", "+213770000111"}, {"operator", "DJEZZY"}}},
        {"code", "DEL 771"},
        {"smsBody", "DEL 771"},
        {"links",
         QJsonObject{{"android", androidLink}, {"ios", "sms:+213770000111"}, {"smsto", "SMSTO:+213770000111"}}},
        {"expiresAt", QDateTime::currentDateTimeUtc().addSecs(600).toString(Qt::ISODate)},
        {"pollIntervalSeconds", 2},
    };
}

// The other kind of challenge, where a code is typed in and no SMS is sent by the user.
inline const QJsonObject kDeletionCodeChallenge{
    {"mode", "enter_code"}, {"challengeId", "ch-9"}, {"phone", "+213555123456"}};

} // namespace velmora::test
