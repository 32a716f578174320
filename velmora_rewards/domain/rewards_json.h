#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace velmora::rewards_json {

// Tolerant readers of the rewards answers. Absent and null take the default; a value of another
// JSON type than expected throws RewardsReadError.

// A JSON number of any kind, truncated toward zero.
qint64 integer(const QJsonObject& object, const QString& key, qint64 fallback = 0);
QString text(const QJsonObject& object, const QString& key);
// True only for JSON true; never fails.
bool isTrue(const QJsonObject& object, const QString& key);
// An object member; absent or null give the empty object.
QJsonObject object(const QJsonObject& object, const QString& key);

} // namespace velmora::rewards_json
