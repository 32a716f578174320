/*
 * Reads one past stocktake from its JSON object, keeping an absent note or difference value as
 * none.
 */
#include "velmora_restaurant/stock/domain/count_row.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

CountRow CountRow::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("stocktake")};
    CountRow row;
    row.id = reader.requiredText("id");
    // The moment stays the same and only its zone changes: 10:00 UTC becomes 12:00 at UTC+2.
    if (const std::optional<QDateTime> at = reader.checkedTime("at"))
        row.at = at->toLocalTime();
    row.lines = reader.integer("lines");
    row.changed = reader.integer("changed");
    row.note = reader.optionalText("note");
    row.diffValueMinor = reader.optionalInteger("diffValueMinor");
    return row;
}

} // namespace velmora
