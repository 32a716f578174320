#include "velmora_restaurant/tables/domain/board_line.h"

#include "velmora_restaurant/counter/domain/pos_json.h"

namespace velmora {

BoardLine BoardLine::fromJson(const QJsonObject& json)
{
    constexpr const char* record = "table board line";
    pos_json::optionalNumber(json, QStringLiteral("round"), record);
    BoardLine line;
    line.quantity = pos_json::optionalNumber(json, QStringLiteral("quantity"), record).value_or(1);
    line.name = LocalizedText::parse(json.value(QLatin1String("name")));
    line.note = pos_json::optionalText(json, QStringLiteral("note"), record);
    return line;
}

} // namespace velmora
