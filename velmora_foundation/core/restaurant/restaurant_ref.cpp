/*
 * Reads a restaurant from the platform's JSON and picks its name for a language, falling back on
 * displayName.
 */
#include "velmora_foundation/core/restaurant/restaurant_ref.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

QString RestaurantRef::nameFor(QStringView languageCode) const
{
    // Arabic is answered from displayName even when names has an "ar" entry.
    if (languageCode == u"ar")
        return displayName;
    return names.value(languageCode.toString(), displayName);
}

RestaurantRef RestaurantRef::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("restaurant"));
    RestaurantRef restaurant;
    restaurant.id = in.requiredText("id");
    restaurant.displayName = in.text("displayName", QString());
    restaurant.names = in.localizedText("displayNameI18n").values();
    for (const QJsonValue& role : in.list("myRoles")) {
        // Skipping a bad entry could leave the list empty, which Permissions takes as full rights.
        if (!role.isString())
            in.fail("myRoles", "a list of texts");
        restaurant.roles.append(role.toString());
    }
    return restaurant;
}

} // namespace velmora
