/*
 * Reads an option from JSON and writes it back through pricedChoiceJson, which sizes call too.
 */
#include "velmora_restaurant/menu/domain/menu_option.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

MenuOption MenuOption::fromJson(const QJsonObject& json)
{
    const JsonRecordReader read(json, QStringLiteral("menu option"));
    return {read.requiredText("id"), LocalizedText::parse(read.value("name")), read.integer("priceMinor")};
}

QJsonObject MenuOption::toJson() const
{
    return pricedChoiceJson(id, name, priceMinor);
}

QJsonObject pricedChoiceJson(const QString& id, const LocalizedText& name, qint64 priceMinor)
{
    // The price is written even when it is 0, while an empty name leaves its key out, so a reader
    // must accept a missing "name".
    QJsonObject json{{QStringLiteral("id"), id}, {QStringLiteral("priceMinor"), priceMinor}};
    if (!name.isEmpty())
        json.insert(QStringLiteral("name"), name.toJson());
    return json;
}

} // namespace velmora
