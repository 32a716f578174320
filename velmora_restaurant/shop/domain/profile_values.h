#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// The restaurant's verified identity as it stands: its names, address and phone. Staff cannot
// change these directly; they ask the platform's administration (ProfileRequest).
struct ProfileValues
{
    QString displayName;                  // the Arabic name; empty when the platform has none
    std::optional<QString> displayNameFr; // JSON "displayNameFr"
    std::optional<QString> displayNameEn; // JSON "displayNameEn"
    std::optional<QString> address;
    std::optional<QString> phone;

    // Every member must be a text or null; another type is a JsonReadError.
    static ProfileValues fromJson(const QJsonObject& json);

    friend bool operator==(const ProfileValues&, const ProfileValues&) = default;
};

} // namespace velmora
