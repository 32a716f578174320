/*
 * Reads one line of a board order; "round" is checked but not kept, so a wrong type there still
 * fails the line.
 */
#include "velmora_restaurant/tables/domain/board_line.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

BoardLine BoardLine::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("table board line"));
    in.checkNumber("round");
    BoardLine line;
    line.quantity = in.integer("quantity", 1);
    line.name = LocalizedText::parse(in.value("name"));
    line.note = in.optionalText("note");
    return line;
}

} // namespace velmora
