/*
 * Reads one table choice from JSON, keeping its label and whether a tab is open.
 */
#include "velmora_restaurant/tables/domain/table_choice.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

TableChoice TableChoice::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("table choice"));
    // These three are checked for type only; their values are not kept.
    in.checkNumber("seats");
    in.checkNumber("openNumber");
    in.checkText("section");
    return {in.looseText("label"), in.isTrue("hasOpenTab")};
}

} // namespace velmora
