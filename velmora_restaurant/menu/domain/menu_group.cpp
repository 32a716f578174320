/*
 * Reads an option group from JSON and writes it back, leaving each option to MenuOption and
 * keeping the options in list order.
 */
#include "velmora_restaurant/menu/domain/menu_group.h"

#include "velmora_foundation/core/json/json_record_reader.h"

#include <QJsonArray>

namespace velmora {

MenuGroup MenuGroup::fromJson(const QJsonObject& json)
{
    const JsonRecordReader read(json, QStringLiteral("option group"));
    MenuGroup group;
    group.id = read.requiredText("id");
    group.name = LocalizedText::parse(read.value("name"));
    // The two counts are not compared here; ItemDraft::issues() does that for a draft.
    group.min = read.count("min");
    group.max = read.count("max");
    for (const QJsonObject& option : read.objects("options"))
        group.options.append(MenuOption::fromJson(option));
    return group;
}

QJsonObject MenuGroup::toJson() const
{
    // Borrows the shared id and name writing of a priced choice. The 0 only fills the price
    // argument, and the key is removed again because a group has no price.
    QJsonObject json = pricedChoiceJson(id, name, 0);
    json.remove(QStringLiteral("priceMinor"));
    json.insert(QStringLiteral("min"), min);
    json.insert(QStringLiteral("max"), max);
    QJsonArray list;
    for (const MenuOption& option : options)
        list.append(option.toJson());
    json.insert(QStringLiteral("options"), list);
    return json;
}

} // namespace velmora
