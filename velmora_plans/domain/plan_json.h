#pragma once

#include <QDateTime>
#include <QJsonValue>

#include <optional>

namespace velmora {

// The lenient readers of the plan and offer answers, which the platform writes loosely.

// A whole number: a JSON number truncated toward zero, a text holding a whole number parsed, and
// `fallback` for anything else (absent, null, another type, a text that is not a whole number).
qint64 planInt(const QJsonValue& value, qint64 fallback = 0);
// As planInt(), held inside the range of int (days, months).
int planCount(const QJsonValue& value, int fallback);

// An ISO-8601 date-time text in local time; none for anything else (absent, not a text, empty, a
// text that does not parse).
std::optional<QDateTime> planDateTime(const QJsonValue& value);

// True only for the JSON boolean true.
bool planFlag(const QJsonValue& value);

} // namespace velmora
