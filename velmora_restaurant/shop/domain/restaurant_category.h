#pragma once

#include "velmora_foundation/core/text/localized_text.h"

#include <QJsonObject>
#include <QString>

namespace velmora {

// One entry of the platform's catalogue of restaurant categories. Its id is what the shop state's
// "categories" list holds.
struct RestaurantCategory
{
    QString id;
    LocalizedText name;

    // "id" must be a text (JsonReadError otherwise); "name" is a plain text (the Arabic name) or
    // texts by language code.
    static RestaurantCategory fromJson(const QJsonObject& json);

    friend bool operator==(const RestaurantCategory&, const RestaurantCategory&) = default;
};

} // namespace velmora
