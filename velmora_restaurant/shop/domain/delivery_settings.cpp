/*
 * Translates the delivery settings between JSON, their enums and the text of the distance field.
 * DeliverySettings hands the price to OwnPricing and the codes to the parse functions. An unknown
 * mode or handover code falls back to a fixed value, while an unknown pricing type leaves the
 * settings without a pricing. Writing sends only the members that the mode, the pricing type and
 * the distance flag call for.
 */
#include "velmora_restaurant/shop/domain/delivery_settings.h"

#include "velmora_foundation/core/json/json_record_reader.h"

#include <QLocale>
#include <QRegularExpression>

namespace velmora {

QString toCode(DeliveryMode mode)
{
    switch (mode) {
    case DeliveryMode::velmora:
        return QStringLiteral("VELMORA");
    case DeliveryMode::own:
        return QStringLiteral("OWN");
    case DeliveryMode::none:
        return QStringLiteral("NONE");
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return {};
}

template <> std::optional<DeliveryMode> fromCode<DeliveryMode>(QStringView code)
{
    // The search covers only the modes listed here, so a new mode has to be added here as well as
    // in toCode().
    return detail::findByCode(code, {DeliveryMode::velmora, DeliveryMode::own, DeliveryMode::none});
}

DeliveryMode parseDeliveryMode(const QJsonValue& value)
{
    return value.isString() ? fromCode<DeliveryMode>(value.toString()).value_or(DeliveryMode::none)
                            : DeliveryMode::none;
}

QString toCode(OwnPricingType type)
{
    switch (type) {
    case OwnPricingType::free:
        return QStringLiteral("FREE");
    case OwnPricingType::fixed:
        return QStringLiteral("FIXED");
    case OwnPricingType::distance:
        return QStringLiteral("DISTANCE");
    }
    return {};
}

template <> std::optional<OwnPricingType> fromCode<OwnPricingType>(QStringView code)
{
    return detail::findByCode(code, {OwnPricingType::free, OwnPricingType::fixed, OwnPricingType::distance});
}

QString toCode(HandoverMode mode)
{
    return mode == HandoverMode::byNumber ? QStringLiteral("BY_NUMBER") : QStringLiteral("RECEIPT_CODE");
}

HandoverMode parseHandoverMode(const QJsonValue& value)
{
    return value.isString() && value.toString() == u"BY_NUMBER" ? HandoverMode::byNumber : HandoverMode::receiptCode;
}

std::optional<OwnPricing> OwnPricing::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const JsonRecordReader reader{value.toObject(), QStringLiteral("own pricing")};
    const QJsonValue code = reader.value("type");
    const std::optional<OwnPricingType> type =
        code.isString() ? fromCode<OwnPricingType>(code.toString()) : std::nullopt;
    if (!type)
        return std::nullopt;
    // All amounts start at 0 and only those of the type are read. A stray "feeMinor" beside
    // DISTANCE is therefore ignored, whatever its kind, and does not make two equal pricings
    // differ.
    OwnPricing pricing{*type};
    if (*type == OwnPricingType::fixed) {
        pricing.feeMinor = reader.integer("feeMinor");
    } else if (*type == OwnPricingType::distance) {
        pricing.baseMinor = reader.integer("baseMinor");
        pricing.perKmMinor = reader.integer("perKmMinor");
    }
    return pricing;
}

QJsonObject OwnPricing::toJson() const
{
    QJsonObject json{{QStringLiteral("type"), toCode(type)}};
    if (type == OwnPricingType::fixed) {
        json.insert(QStringLiteral("feeMinor"), feeMinor);
    } else if (type == OwnPricingType::distance) {
        json.insert(QStringLiteral("baseMinor"), baseMinor);
        json.insert(QStringLiteral("perKmMinor"), perKmMinor);
    }
    return json;
}

DeliverySettings DeliverySettings::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("delivery settings")};
    DeliverySettings settings;
    settings.mode = parseDeliveryMode(reader.value("mode"));
    settings.ownPricing = OwnPricing::fromJson(reader.value("ownPricing"));
    settings.handoverMode = parseHandoverMode(reader.value("handoverMode"));
    settings.maxDistanceKm = reader.optionalReal("maxDistanceKm");
    return settings;
}

QJsonObject DeliverySettings::toJson() const
{
    // Built in order: the platform reads the members by name, people read the body in this order.
    QJsonObject json{{QStringLiteral("mode"), toCode(mode)}};
    // A pricing kept while another mode is chosen stays in the record but is not sent.
    if (mode == DeliveryMode::own && ownPricing)
        json.insert(QStringLiteral("ownPricing"), ownPricing->toJson());
    json.insert(QStringLiteral("handoverMode"), toCode(handoverMode));
    // Without the flag the member is missing altogether; with it, no distance is written as null
    // and 12.5 as 12.5.
    if (includeDistance)
        json.insert(QStringLiteral("maxDistanceKm"), maxDistanceKm ? QJsonValue(*maxDistanceKm) : QJsonValue());
    return json;
}

MaxDistance parseMaxDistanceKm(const QString& text)
{
    QString normal = text.trimmed();
    normal.replace(QLatin1Char(','), QLatin1Char('.'));
    normal.replace(QChar(0x066B), QLatin1Char('.'));
    for (QChar& c : normal) {
        if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669)
            c = QChar(u'0' + (c.unicode() - 0x0660));
    }
    // Tested after trimming, so a field of blanks also means the platform's limit.
    if (normal.isEmpty())
        return MaxDistance{std::nullopt, true};
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,3}(\\.[0-9])?$"));
    if (!pattern.match(normal).hasMatch())
        return MaxDistance{std::nullopt, false};
    const double km = normal.toDouble();
    // The pattern still lets "0" and "100.1" through; this leaves 0.1 as the smallest distance and
    // 100 as the largest.
    if (km <= 0 || km > 100)
        return MaxDistance{std::nullopt, false};
    return MaxDistance{km, true};
}

QString maxDistanceText(double km)
{
    // The shortest form that reads back as the same number, so 0.1 does not show the digits of its
    // binary rounding.
    return QString::number(km, 'g', QLocale::FloatingPointShortest);
}

} // namespace velmora
