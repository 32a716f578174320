#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// A restaurant's request for an offer, which a platform agent follows from "NEW" to "CONTACTED"
// to "CHARGED" (topped up), or to "REJECTED".
struct OfferRequest
{
    static constexpr QStringView statusNew = u"NEW";
    static constexpr QStringView statusContacted = u"CONTACTED";
    static constexpr QStringView statusCharged = u"CHARGED";
    static constexpr QStringView statusRejected = u"REJECTED";

    // The organization in brief, as the request carries it.
    struct Organization
    {
        std::optional<QString> displayName;
        std::optional<QString> kind;
        std::optional<QString> wilayaCode;
        std::optional<QString> status;
        std::optional<bool> hasAgent;

        friend bool operator==(const Organization&, const Organization&) = default;
    };

    std::optional<QString> id;
    std::optional<QString> organizationId;
    QString offer;
    qint64 amountMinor{0};
    qint64 giftMinor{0};
    QString status;
    std::optional<QString> note;
    std::optional<QString> rejectReason;
    bool charged{false};
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    Organization organization;

    // Still followed by an agent: "NEW" or "CONTACTED".
    bool open() const { return status == statusNew || status == statusContacted; }
    // The position of the status among "NEW", "CONTACTED", "CHARGED"; -1 for any other.
    int stepIndex() const;

    // "offer" defaults to "FREE" and "status" to "NEW"; texts may be absent or null; a member of
    // another type is a fault (JsonReadError).
    static OfferRequest fromJson(const QJsonObject& json);

    friend bool operator==(const OfferRequest&, const OfferRequest&) = default;
};

// The answer about a restaurant's request: whether offers are on, and its request if any.
struct MyOfferRequest
{
    bool enabled{false};
    std::optional<OfferRequest> request;

    // A "request" that is not an object reads as none.
    static MyOfferRequest fromJson(const QJsonObject& json);
};

} // namespace velmora
