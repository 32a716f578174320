#pragma once

#include "velmora_foundation/core/text/localized_text.h"
#include "velmora_restaurant/menu/domain/menu_group.h"
#include "velmora_restaurant/menu/domain/menu_size.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace velmora {

// One item of the restaurant's menu as the platform's menu endpoints send it. An immutable value:
// what changes on the server comes back as a new item that replaces the old one by id. The
// discount, the combo's components and the availability windows stay raw JSON for the item editor.
struct MenuItem
{
    QString id;
    // The category as the restaurant typed it: the key by which items are grouped and reordered.
    QString category;
    LocalizedText categoryName;
    // An id of the item-type catalogue, or none.
    std::optional<QString> itemType;
    LocalizedText name;
    LocalizedText description;
    // Photo addresses in their stored order; the first is the one shown.
    QStringList images;
    qint64 position{0};
    // "ITEM" or "COMBO".
    QString kind{QStringLiteral("ITEM")};
    QJsonArray components;
    std::optional<QJsonObject> discount;
    QJsonArray availability;
    QList<MenuSize> sizes;
    QList<MenuGroup> optionGroups;
    // Shown to customers.
    bool active{true};
    bool soldOut{false};
    // When the sold-out mark ends by itself; none while it lasts until switched back.
    std::optional<QDateTime> soldOutUntil;
    // The platform's verdict that the item can be ordered at this moment.
    bool availableNow{true};
    int discountPercentNow{0};

    // Throws JsonReadError when a member has a type the record does not allow (see the rules in
    // the source); a "soldOutUntil" or "discount" that does not fit reads as none instead.
    static MenuItem fromJson(const QJsonObject& json);

    // The name in `language`, else Arabic, French, English, else "".
    QString nameIn(QStringView language) const { return name.pick(language); }
    // The category's translation in `language` when it has any, else the raw category text.
    QString categoryLabel(QStringView language) const;
    bool isCombo() const { return kind == u"COMBO"; }
    // The lowest price among the sizes; 0 without sizes.
    qint64 minPriceMinor() const;

    friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

// The items of one category, in list order.
struct MenuCategoryGroup
{
    QString category;
    QList<MenuItem> items;
};

// Categories in order of first appearance, items in list order inside each.
QList<MenuCategoryGroup> groupByCategory(const QList<MenuItem>& items);

} // namespace velmora
