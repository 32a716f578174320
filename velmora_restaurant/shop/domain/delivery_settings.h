#pragma once

#include "velmora_foundation/core/json/enum_codes.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <array>
#include <optional>

namespace velmora {

// Who carries the restaurant's delivery orders.
enum class DeliveryMode {
    velmora, // "VELMORA": the platform's drivers, at the zone tariff
    own,     // "OWN": the restaurant's own drivers, at the restaurant's price
    none,    // "NONE": no delivery; pickup and table orders only
};
inline constexpr std::array<DeliveryMode, 3> kDeliveryModes{DeliveryMode::velmora, DeliveryMode::own,
                                                            DeliveryMode::none};
QString toCode(DeliveryMode mode);
template <> std::optional<DeliveryMode> fromCode<DeliveryMode>(QStringView code);
// The mode of a JSON value: anything but the exact code of a mode (absent, null, not a text) is
// `none`.
DeliveryMode parseDeliveryMode(const QJsonValue& value);

// How the restaurant's own drivers charge the customer.
enum class OwnPricingType { free, fixed, distance };
inline constexpr std::array<OwnPricingType, 3> kOwnPricingTypes{OwnPricingType::free, OwnPricingType::fixed,
                                                                OwnPricingType::distance};
QString toCode(OwnPricingType type);
template <> std::optional<OwnPricingType> fromCode<OwnPricingType>(QStringView code);

// How an order is handed to the driver, in the order the page offers them.
enum class HandoverMode {
    receiptCode, // "RECEIPT_CODE": the printed receipt's QR code or its code
    byNumber,    // "BY_NUMBER": the driver asks for the order by its number
};
inline constexpr std::array<HandoverMode, 2> kHandoverModes{HandoverMode::receiptCode, HandoverMode::byNumber};
QString toCode(HandoverMode mode);
// Exactly "BY_NUMBER" is `byNumber`; anything else, absence included, `receiptCode`.
HandoverMode parseHandoverMode(const QJsonValue& value);

// The price the restaurant's own drivers charge, in whole minor units (1 DA = 100). Only the
// amounts of its type are meaningful; the others are 0.
struct OwnPricing
{
    OwnPricingType type{OwnPricingType::free};
    qint64 feeMinor{0};   // fixed
    qint64 baseMinor{0};  // distance
    qint64 perKmMinor{0}; // distance

    static OwnPricing freePricing() { return {}; }
    static OwnPricing fixedFee(qint64 feeMinor) { return {OwnPricingType::fixed, feeMinor, 0, 0}; }
    static OwnPricing byDistance(qint64 baseMinor, qint64 perKmMinor)
    {
        return {OwnPricingType::distance, 0, baseMinor, perKmMinor};
    }

    // None when the value is not an object or its "type" is none of the three codes. An absent or
    // null amount is 0, a fraction is dropped; an amount of another JSON kind throws JsonReadError.
    static std::optional<OwnPricing> fromJson(const QJsonValue& value);
    // {"type"} and exactly the amounts of its type.
    QJsonObject toJson() const;

    bool operator==(const OwnPricing&) const = default;
};

// The restaurant's delivery settings as the platform keeps them.
struct DeliverySettings
{
    DeliveryMode mode{DeliveryMode::none};
    std::optional<OwnPricing> ownPricing;
    HandoverMode handoverMode{HandoverMode::receiptCode};
    // None: the platform's own limit applies.
    std::optional<double> maxDistanceKm;
    // Whether toJson writes "maxDistanceKm" (null for the platform's limit); never set on a record
    // read from JSON.
    bool includeDistance{false};

    // "maxDistanceKm" of another kind than a number (absent and null aside) throws JsonReadError,
    // as does a malformed pricing amount. The answer's "location" is not read here.
    static DeliverySettings fromJson(const QJsonObject& json);
    // {"mode", "ownPricing" (only for `own` with a pricing), "handoverMode", "maxDistanceKm" (only
    // with includeDistance)}.
    QJsonObject toJson() const;

    bool operator==(const DeliverySettings&) const = default;
};

// A maximum delivery distance as typed: the kilometres (none for the platform's limit) and whether
// the text is acceptable.
struct MaxDistance
{
    std::optional<double> km;
    bool valid{true};

    bool operator==(const MaxDistance&) const = default;
};

// Reads a typed maximum distance: blanks around it ignored, "," and the Arabic decimal separator
// taken for the point, Arabic-Indic digits for ASCII ones. Empty is valid and means the platform's
// limit; otherwise one to three digits with at most one decimal, above 0 and at most 100.
MaxDistance parseMaxDistanceKm(const QString& text);

// A distance as the field shows it: no decimals for a whole number (10), else its shortest form
// (12.5).
QString maxDistanceText(double km);

} // namespace velmora
