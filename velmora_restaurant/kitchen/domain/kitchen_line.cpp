#include "velmora_restaurant/kitchen/domain/kitchen_line.h"

#include "velmora_restaurant/counter/domain/pos_json.h"

namespace velmora {

namespace {

// A name in several languages as an object, or one plain text (the Arabic one); another value by
// its text form.
LocalizedText namesOf(const QJsonValue& value)
{
    if (value.isObject())
        return pos_json::languageMap(value);
    return LocalizedText(QMap<QString, QString>{{QStringLiteral("ar"), pos_json::textForm(value)}});
}

} // namespace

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
    const QJsonValue size = json.value(QLatin1String("sizeName"));
    if (size.isObject())
        line.sizeName = namesOf(size);
    else if (const std::optional<QString> plain = text("sizeName"))
        line.sizeName = namesOf(*plain);
    for (const QJsonValue& name : pos_json::list(json, QStringLiteral("optionNames"), record))
        line.optionNames.append(namesOf(name));
    return line;
}

QString KitchenLine::nextStatus() const
{
    return status == u"NEW" ? QStringLiteral("PREPARING") : QStringLiteral("DONE");
}

} // namespace velmora
