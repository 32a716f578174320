#pragma once

#include "velmora_foundation/core/text/localized_text.h"

#include <QJsonObject>
#include <QString>

namespace velmora {

// One price variant of a menu item ("Small", "Large"...); an item sold in one way has one unnamed
// size.
struct MenuSize
{
    QString id;
    // May be empty.
    LocalizedText name;
    qint64 priceMinor{0};

    // {"id", "name", "priceMinor"}; throws JsonReadError for an id that is not a text.
    static MenuSize fromJson(const QJsonObject& json);
    // The same shape as an option's.
    QJsonObject toJson() const;

    friend bool operator==(const MenuSize&, const MenuSize&) = default;
};

} // namespace velmora
