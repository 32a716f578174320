#pragma once

#include "velmora_foundation/core/text/localized_text.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// One line of an order: a menu item with its size and options. Lines carry ids only; the names of
// sizes and options come from the restaurant's menu (MenuLookup).
struct OrderLine
{
    qint64 lineId{0}; // what an adjustment names the line by
    QString itemId;
    LocalizedText name;
    QString sizeId; // empty when the item has no size
    QStringList optionIds;
    int quantity{0};
    qint64 unitPriceMinor{0};
    qint64 totalMinor{0};
    std::optional<QString> note;

    // "itemId" is a required text; "name" a text or an object by language; "optionIds" a list of
    // numbers or texts, each kept as text; "discountPercent" only has to be a number. Throws
    // JsonReadError on a missing required member or a member of another type.
    static OrderLine fromJson(const QJsonObject& json);

    bool operator==(const OrderLine&) const = default;
};

} // namespace velmora
