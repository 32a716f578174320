/*
 * Converts single loosely written JSON values into numbers, dates and flags, answering with a
 * fallback or an empty value where the type or text does not fit. planCount() builds on planInt()
 * and narrows its result.
 */
#include "velmora_plans/domain/plan_json.h"

#include "velmora_foundation/core/json/json_record_reader.h"

#include <algorithm>
#include <limits>

namespace velmora {

qint64 planInt(const QJsonValue& value, qint64 fallback)
{
    if (value.isDouble())
        return JsonRecordReader::truncated(value);
    if (value.isString()) {
        bool ok = false;
        // The text " 30 " gives 30, while "30.5", an empty text or a number beyond 64 bits gives
        // the fallback.
        const qint64 parsed = value.toString().trimmed().toLongLong(&ok);
        return ok ? parsed : fallback;
    }
    return fallback;
}

int planCount(const QJsonValue& value, int fallback)
{
    // Clamping comes before the cast, which would otherwise change large values: 3000000000
    // becomes 2147483647. The fallback passes through the same clamp.
    return static_cast<int>(
        std::clamp<qint64>(planInt(value, fallback), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<QDateTime> planDateTime(const QJsonValue& value)
{
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    const std::optional<QDateTime> parsed = JsonRecordReader::parseTime(value);
    if (!parsed)
        return std::nullopt;
    return parsed->toLocalTime();
}

bool planFlag(const QJsonValue& value)
{
    return value.isBool() && value.toBool();
}

} // namespace velmora
