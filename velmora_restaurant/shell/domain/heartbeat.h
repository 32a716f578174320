#pragma once

#include <QDateTime>
#include <QJsonObject>

#include <chrono>

namespace velmora {

// The platform's answer to a restaurant's heartbeat: its clock, and when to beat next.
struct Heartbeat
{
    static constexpr int defaultSeconds = 30;
    static constexpr int minSeconds = 5;
    static constexpr int maxSeconds = 300;

    QDateTime serverTime; // UTC
    std::chrono::seconds heartbeatSeconds{defaultSeconds};

    // "serverTime" (an ISO-8601 text) is required; "heartbeatSeconds" is any number, cut toward
    // zero, 30 when absent or null, then held inside 5..300. Throws JsonReadError otherwise.
    static Heartbeat fromJson(const QJsonObject& json);
};

} // namespace velmora
