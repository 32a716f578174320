/*
 * Reads one order line leniently, after checking the types of some members it does not keep.
 */
#include "velmora_restaurant/counter/domain/pos_line.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

PosLine PosLine::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("counter order line"));
    in.list("optionIds");
    // These texts are checked but not stored; a wrong type still rejects the line.
    for (const JsonKey key : {JsonKey("note"), JsonKey("station"), JsonKey("kdsStatus")})
        in.checkText(key);
    PosLine line;
    line.id = in.looseInteger("id");
    line.name = in.languageMap("name");
    line.quantity = in.looseInteger("quantity");
    line.totalMinor = in.looseInteger("totalMinor");
    const qint64 round = in.looseInteger("round");
    // A round of 0 becomes 1, the lowest round.
    line.round = round == 0 ? 1 : round;
    return line;
}

} // namespace velmora
