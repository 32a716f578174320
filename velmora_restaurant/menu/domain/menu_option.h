#pragma once

#include "velmora_foundation/core/text/localized_text.h"

#include <QJsonObject>
#include <QString>

namespace velmora {

// One choice of an option group, with the surcharge it adds to the item's price.
struct MenuOption
{
    QString id;
    // May be empty: the editor lets a restaurant leave an option unnamed in every language.
    LocalizedText name;
    qint64 priceMinor{0};

    // {"id", "name", "priceMinor"}; throws JsonReadError for an id that is not a text.
    static MenuOption fromJson(const QJsonObject& json);
    // {"id", "name", "priceMinor"}, "name" only when the name has at least one language.
    QJsonObject toJson() const;

    friend bool operator==(const MenuOption&, const MenuOption&) = default;
};

// The writer that sizes and options share: they travel in the same shape.
QJsonObject pricedChoiceJson(const QString& id, const LocalizedText& name, qint64 priceMinor);

} // namespace velmora
