#pragma once

#include "velmora_foundation/core/text/localized_text.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace velmora::pos_json {

// The tolerant readers of the counter's, kitchen's and tables' answers. The platform writes some
// numbers as texts and leaves out members freely, so values are read leniently; only where a
// record demands a JSON type (the "strict" readers below) does another type make the record
// unreadable, with a JsonReadError naming the record and the member.

// A value's text form: a text as it is, a number in its shortest decimal form, a boolean as
// "true"/"false", absent or null as the empty text, an object or a list as compact JSON.
QString textForm(const QJsonValue& value);
// An integer unchanged, another number truncated toward zero, anything else through its text form
// as a decimal integer, 0 when that fails ("12" is 12, "12.5" and null are 0).
qint64 integer(const QJsonValue& value);
// As integer(), with `fallback` for absent and null.
qint64 integerOr(const QJsonValue& value, qint64 fallback);
// The text form parsed as an ISO-8601 date-time (a text without a zone is local time), in local
// time; none when absent or unparsable.
std::optional<QDateTime> localTime(const QJsonValue& value);
// True only for JSON true: the text "true" is not.
bool isTrue(const QJsonValue& value);
// A language map: an object's entries whose value is not null, keys and values in their text
// form; any other value gives the empty map.
LocalizedText languageMap(const QJsonValue& value);

// Strict readers: `record` names the record in the error.
// A text or null/absent (none).
std::optional<QString> optionalText(const QJsonObject& object, const QString& key, const char* record);
// A number or null/absent (none), truncated toward zero.
std::optional<qint64> optionalNumber(const QJsonObject& object, const QString& key, const char* record);
// A list or null/absent (empty).
QJsonArray list(const QJsonObject& object, const QString& key, const char* record);
// A list of objects or null/absent (empty).
QList<QJsonObject> objects(const QJsonObject& object, const QString& key, const char* record);
// An object or null/absent (empty).
QJsonObject object(const QJsonObject& object, const QString& key, const char* record);

} // namespace velmora::pos_json
