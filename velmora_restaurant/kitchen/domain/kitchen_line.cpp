#include "velmora_restaurant/kitchen/domain/kitchen_line.h"

#include "velmora_restaurant/counter/domain/pos_json.h"

namespace velmora {

KitchenLine KitchenLine::fromJson(const QJsonObject& json)
{
    constexpr const char* record = "kitchen line";
    const auto text = [&json](const char* key) {
        return pos_json::optionalText(json, QString::fromLatin1(key), record);
    };
    KitchenLine line;
    line.id = pos_json::integer(json.value(QLatin1String("id")));
    line.names = pos_json::languageMap(json.value(QLatin1String("name")));
    line.quantity = pos_json::integer(json.value(QLatin1String("quantity")));
    line.note = text("note");
    line.station = text("station").value_or(QStringLiteral("HOT"));
    line.status = text("status").value_or(QStringLiteral("NEW"));
    line.isAddition = pos_json::isTrue(json.value(QLatin1String("isAddition")));
    line.sizeName = text("sizeName");
    for (const QJsonValue& name : pos_json::list(json, QStringLiteral("optionNames"), record))
        line.optionNames.append(pos_json::textForm(name));
    return line;
}

QString KitchenLine::nextStatus() const
{
    return status == u"NEW" ? QStringLiteral("PREPARING") : QStringLiteral("DONE");
}

} // namespace velmora
