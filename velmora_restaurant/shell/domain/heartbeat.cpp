/*
 * Turns the platform's heartbeat answer into a server time and a bounded wait.
 */
#include "velmora_restaurant/shell/domain/heartbeat.h"

#include "velmora_foundation/core/json/json_record_reader.h"

#include <algorithm>

namespace velmora {

Heartbeat Heartbeat::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("heartbeat")};
    const std::optional<QDateTime> serverTime = reader.checkedTime(QStringLiteral("serverTime"));
    // fail() throws, so serverTime holds a value when dereferenced below.
    if (!serverTime)
        reader.fail(QStringLiteral("serverTime"), "an ISO-8601 time");
    const qint64 seconds = reader.integer(QStringLiteral("heartbeatSeconds"), defaultSeconds);
    Heartbeat heartbeat;
    heartbeat.serverTime = *serverTime;
    // Clamped while still 64-bit: 0 becomes 5 and 86400 becomes 300.
    heartbeat.heartbeatSeconds = std::chrono::seconds(std::clamp<qint64>(seconds, minSeconds, maxSeconds));
    return heartbeat;
}

} // namespace velmora
