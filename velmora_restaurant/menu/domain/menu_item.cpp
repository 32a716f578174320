/*
 * Reads a menu item from JSON and works out its category label, lowest price and grouping.
 * fromJson() leaves sizes and option groups to their own readers but keeps components, discount
 * and availability as raw JSON, which ItemDraft::fromItem() interprets later.
 */
#include "velmora_restaurant/menu/domain/menu_item.h"

#include "velmora_foundation/core/json/json_record_reader.h"

#include <QHash>

#include <algorithm>

namespace velmora {

MenuItem MenuItem::fromJson(const QJsonObject& json)
{
    const JsonRecordReader read(json, QStringLiteral("menu item"));
    MenuItem item;
    item.id = read.requiredText("id");
    item.category = read.text("category", QString());
    // A bare category text is its own Arabic label.
    item.categoryName =
        LocalizedText::parse(read.has("categoryName") ? read.value("categoryName") : read.value("category"));
    item.itemType = read.optionalText("itemType");
    item.name = LocalizedText::parse(read.value("name"));
    item.description = LocalizedText::parse(read.value("description"));
    for (const QJsonValue& image : read.list("images"))
        item.images.append(JsonRecordReader::textOf(image).value_or(image.toVariant().toString()));
    item.position = read.integer("position");
    item.kind = read.text("kind", QStringLiteral("ITEM"));
    item.components = read.list("components");
    item.discount = read.objectOrNone("discount");
    item.availability = read.list("availability");
    for (const QJsonObject& size : read.objects("sizes"))
        item.sizes.append(MenuSize::fromJson(size));
    for (const QJsonObject& group : read.objects("optionGroups"))
        item.optionGroups.append(MenuGroup::fromJson(group));
    // The defaults make an item without these flags switched on, available and not sold out.
    item.active = read.boolean("active", true);
    item.soldOut = read.boolean("soldOut", false);
    item.soldOutUntil = read.time("soldOutUntil");
    item.availableNow = read.boolean("availableNow", true);
    item.discountPercentNow = read.count("discountPercentNow");
    return item;
}

QString MenuItem::categoryLabel(QStringView language) const
{
    return categoryName.isEmpty() ? category : categoryName.pick(language);
}

qint64 MenuItem::minPriceMinor() const
{
    // min_element() on an empty list returns the end, which must not be dereferenced. A result of
    // 0 can thus mean that there are no sizes.
    if (sizes.isEmpty())
        return 0;
    return std::min_element(sizes.cbegin(), sizes.cend(),
                            [](const MenuSize& a, const MenuSize& b) { return a.priceMinor < b.priceMinor; })
        ->priceMinor;
}

QList<MenuCategoryGroup> groupByCategory(const QList<MenuItem>& items)
{
    QList<MenuCategoryGroup> groups;
    // Holds positions, not pointers, because appending to `groups` may move its elements. Items in
    // categories A, B, A give group A with the first and third item, then B with the second.
    // Category texts are compared exactly, letter case included.
    QHash<QString, qsizetype> indexOf;
    for (const MenuItem& item : items) {
        auto found = indexOf.constFind(item.category);
        if (found == indexOf.cend()) {
            // The size before the append is the new group's index, so these two steps must keep
            // their order.
            found = indexOf.insert(item.category, groups.size());
            groups.append({item.category, {}});
        }
        groups[*found].items.append(item);
    }
    return groups;
}

} // namespace velmora
