#pragma once

#include "tests/auth/core/auth_rig.h"
#include "velmora_auth/state/reverse_verify_controller.h"

#include <QDateTime>
#include <QJsonObject>

#include <chrono>

namespace velmora::test {

// A reverse-SMS challenge as the platform hands it out, expiring `expiresInMs` after `now`.
inline QJsonObject reverseAnswer(const QString& requestId, const QDateTime& now, qint64 expiresInMs = 300000,
                                 const QString& op = QStringLiteral("DJEZZY"),
                                 const QString& receiver = QStringLiteral("+213770000111"))
{
    return QJsonObject{
        {"mode", "send_sms"},
        {"requestId", requestId},
        {"pollToken", "pt-" + requestId},
        {"phone", kOwnerPhone},
        {"receiver", QJsonObject{{"phone", receiver}, {"operator", op}}},
        {"code", "c-" + requestId},
        {"smsBody", "VLM 4821"},
        {"links", QJsonObject{{"android", "sms:" + receiver + "?body=VLM%204821"},
                              {"ios", "sms:" + receiver + "&body=VLM%204821"},
                              {"smsto", "SMSTO:" + receiver + ":VLM 4821"}}},
        {"expiresAt", now.addMSecs(expiresInMs).toString(Qt::ISODateWithMs)},
        {"pollIntervalSeconds", 2},
    };
}

// Test periods: one second of the poll interval lasts 10 ms, so a 2-second interval polls every
// 20 ms; the countdown ticks every 10 ms on the rig's manual clock.
inline ReverseVerifyTiming fastTiming(const Clock& clock)
{
    using namespace std::chrono_literals;
    ReverseVerifyTiming timing;
    timing.clock = &clock;
    timing.tick = 10ms;
    timing.pollSecond = 10ms;
    timing.copiedFor = 60ms;
    return timing;
}

} // namespace velmora::test
