#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>

#include <optional>

namespace velmora {

enum class ProfileRequestStatus { pending, approved, rejected, cancelled };

// One request to change the restaurant's details, as the platform keeps it.
struct ProfileRequest
{
    QString id;
    // The requested values by the key of the value ("displayName", "displayNameFr",
    // "displayNameEn", "address", "phone").
    QMap<QString, QString> changes;
    ProfileRequestStatus status{ProfileRequestStatus::pending};
    // Why the administration declined it, when it said.
    std::optional<QString> reviewReason;

    // Approved or declined: the administration has decided.
    bool isDecided() const
    {
        return status == ProfileRequestStatus::approved || status == ProfileRequestStatus::rejected;
    }

    // "id" must be a text; "status" and "reviewReason" texts or null (JsonReadError otherwise). A
    // status the program does not know reads as pending; members of "changes" that are not texts
    // are left out.
    static ProfileRequest fromJson(const QJsonObject& json);
};

} // namespace velmora
