#include "velmora_restaurant/counter/domain/pos_line.h"

#include "velmora_restaurant/counter/domain/pos_json.h"

namespace velmora {

PosLine PosLine::fromJson(const QJsonObject& json)
{
    constexpr const char* record = "counter order line";
    pos_json::list(json, QStringLiteral("optionIds"), record);
    for (const char* key : {"note", "station", "kdsStatus"})
        pos_json::optionalText(json, QString::fromLatin1(key), record);
    PosLine line;
    line.id = pos_json::integer(json.value(QLatin1String("id")));
    line.name = pos_json::languageMap(json.value(QLatin1String("name")));
    line.quantity = pos_json::integer(json.value(QLatin1String("quantity")));
    line.totalMinor = pos_json::integer(json.value(QLatin1String("totalMinor")));
    const qint64 round = pos_json::integer(json.value(QLatin1String("round")));
    line.round = round == 0 ? 1 : round;
    return line;
}

} // namespace velmora
