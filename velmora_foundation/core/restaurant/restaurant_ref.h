#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace velmora {

// One restaurant of the signed-in user, as "/organizations/mine" lists it.
struct RestaurantRef
{
    QString id;                   // used in every per-restaurant path
    QString displayName;          // the platform's main name, in Arabic
    QMap<QString, QString> names; // names by language code
    QStringList roles;            // the user's role codes in this restaurant (see Permissions)

    // `displayName` for "ar"; for another language the name stored for it, else `displayName`.
    QString nameFor(QStringView languageCode) const;

    // "id" is a required text; "displayName" a text; "displayNameI18n" a text or an object by
    // language; "myRoles" a list of texts. Throws JsonReadError on a missing required member or a
    // member of another type.
    static RestaurantRef fromJson(const QJsonObject& json);

    bool operator==(const RestaurantRef&) const = default;
};

} // namespace velmora
