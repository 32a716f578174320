#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// What a line of the points history records, by its "type" (compared exactly, case included).
enum class PointsEntryKind { earned, redeem, gift, payout, reversal, compensation, other };

// The platform service whose order earned the points, read from the line's reference.
enum class PointsService { order, delivery, trip, stay, unknown };

// One line of the points history: points earned on an order, converted, gifted, paid out or
// corrected. A positive amount adds points, a negative one takes them away.
struct PointsEntry
{
    // The longest short reference kept from the reference text.
    static constexpr qsizetype shortReferenceLength = 8;

    qint64 postingId{0};
    PointsEntryKind kind{PointsEntryKind::other};
    PointsService service{PointsService::unknown};
    std::optional<QString> shortReference;
    std::optional<qint64> refNumber;
    qint64 amountMinor{0};
    QDateTime createdAt;

    // "postingId" and "amountMinor" are required numbers, "createdAt" a required date-time text;
    // "type" and "reference" optional texts, "refNumber" an optional number. Anything else throws
    // JsonReadError.
    static PointsEntry fromJson(const QJsonObject& json);

    // The kind of a "type" text: "REWARD_GRANT" earned, "POINTS_REDEEM" redeem, "POINTS_GIFT" gift,
    // "PAYOUT" payout, "REVERSAL" reversal, "COMPENSATION" compensation; any other text other.
    static PointsEntryKind kindOf(const QString& type);

    // The service and short reference of a reference text: "absent:{ref}" is a food order whose
    // customer did not come; "op:{service}:{ref}:..." an operation of that service. The short
    // reference is cut to its first eight characters and absent when empty.
    struct Reference
    {
        PointsService service{PointsService::unknown};
        std::optional<QString> shortReference;

        bool operator==(const Reference&) const = default;
    };
    static Reference parseReference(const std::optional<QString>& reference);

    bool operator==(const PointsEntry&) const = default;
};

} // namespace velmora
