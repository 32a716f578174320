/*
 * Builds combos and their links from JSON objects through JsonRecordReader, and writes a single
 * link back. Saved links and suggestions go through the same ComboLinkRow::fromJson, so both obey
 * the same rules.
 */
#include "velmora_restaurant/stock/domain/combo_info.h"

#include "velmora_restaurant/stock/domain/stock_json.h"

namespace velmora {

ComboLinkRow ComboLinkRow::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("combo link")};
    ComboLinkRow link;
    link.itemId = reader.requiredText("itemId");
    link.sizeId = reader.optionalText("sizeId");
    const qint64 qty = reader.integer("qty");
    // Zero or less becomes 1, so a quantity of -3 reads as 1 and the field's lower bound holds for
    // parsed links.
    link.qty = qty > 0 ? qty : 1;
    return link;
}

QJsonObject ComboLinkRow::toJson() const
{
    return {
        {QStringLiteral("itemId"), itemId}, {QStringLiteral("sizeId"), orNull(sizeId)}, {QStringLiteral("qty"), qty}};
}

ComboInfo ComboInfo::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("combo")};
    ComboInfo combo;
    combo.itemId = reader.requiredText("itemId");
    combo.name = reader.localizedText("name");
    // Each component object is reduced to its localized name; its other fields are not kept.
    combo.components = readEach(reader, "components", [](const QJsonObject& component) {
        return JsonRecordReader{component, QStringLiteral("combo component")}.localizedText("name");
    });
    combo.links = readEach(reader, "links", &ComboLinkRow::fromJson);
    combo.suggestions = readEach(reader, "suggestions", &ComboLinkRow::fromJson);
    return combo;
}

} // namespace velmora
