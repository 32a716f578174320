/*
 * Registers one POST route that resolves the authorization header through the given lookup,
 * answers 401 when that yields an empty string, and otherwise returns the current UTC time and the
 * beat interval, storing nothing between beats.
 */
#include "tools/standin/standin_heartbeat.h"

#include <QDateTime>
#include <QJsonObject>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

void StandinHeartbeat::install(test::FakePlatform& platform, UserOf userOf)
{
    platform.on("POST", "/organizations/{org}/heartbeat", [userOf](const RecordedRequest& r) {
        if (userOf(r.header("authorization")).isEmpty())
            return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
        return FakeResponse::json(
            QJsonObject{{"serverTime", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
                        {"heartbeatSeconds", heartbeatSeconds}});
    });
}

} // namespace velmora::standin
