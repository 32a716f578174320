#pragma once

#include "velmora_foundation/core/text/localized_text.h"
#include "velmora_restaurant/menu/domain/menu_option.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace velmora {

// An option group offered with an item: the customer picks between `min` and `max` of its options.
struct MenuGroup
{
    QString id;
    LocalizedText name;
    int min{0};
    int max{0};
    QList<MenuOption> options;

    // Throws JsonReadError for an id that is not a text, counts that are not numbers, or options
    // that are not a list of objects with text ids.
    static MenuGroup fromJson(const QJsonObject& json);
    // {"id", "name" (only when not empty), "min", "max", "options"}.
    QJsonObject toJson() const;

    friend bool operator==(const MenuGroup&, const MenuGroup&) = default;
};

} // namespace velmora
