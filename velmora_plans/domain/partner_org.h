#pragma once

#include <QJsonObject>
#include <QString>

namespace velmora {

// One restaurant organization of the signed-in user on the platform.
struct PartnerOrg
{
    // The organization statuses the screens tell apart; any other status counts as waiting.
    static constexpr QStringView active = u"ACTIVE";
    static constexpr QStringView pendingReview = u"PENDING_REVIEW";
    static constexpr QStringView rejected = u"REJECTED";
    static constexpr QStringView suspended = u"SUSPENDED";
    // The only organization kind this program registers, lists or asks offers for.
    static constexpr QStringView restaurantKind = u"RESTAURANT";

    QString id;
    QString displayName;
    QString status;

    bool isActive() const { return status == active; }

    // An entry of the user's organizations: "id" (text, required), "displayName" (text, empty when
    // absent) and "status" (text, "ACTIVE" when absent: the platform leaves it out for active ones).
    // Throws JsonReadError for a missing id or a member of another type.
    static PartnerOrg fromJson(const QJsonObject& json);

    friend bool operator==(const PartnerOrg&, const PartnerOrg&) = default;
};

} // namespace velmora
