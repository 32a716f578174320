#include "velmora_plans/domain/plan_json.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

qint64 planInt(const QJsonValue& value, qint64 fallback)
{
    if (value.isDouble())
        return JsonRecordReader::truncated(value);
    if (value.isString()) {
        bool ok = false;
        const qint64 parsed = value.toString().trimmed().toLongLong(&ok);
        return ok ? parsed : fallback;
    }
    return fallback;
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
