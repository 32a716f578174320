/*
 * Reads the driver block of a delivery order and maps its two enums to and from their codes.
 * OrderDriver::fromJson takes each code as text and passes it through fromCode, then chooses its
 * own fallback for an unknown one.
 */
#include "velmora_restaurant/orders/domain/order_driver.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

QString toCode(DriverKind kind)
{
    switch (kind) {
    case DriverKind::velmora:
        return QStringLiteral("VELMORA");
    case DriverKind::own:
        return QStringLiteral("OWN");
    }
    return {};
}

QString toCode(DriverStatus status)
{
    switch (status) {
    case DriverStatus::searching:
        return QStringLiteral("SEARCHING");
    case DriverStatus::noDriver:
        return QStringLiteral("NO_DRIVER");
    case DriverStatus::pickedUp:
        return QStringLiteral("PICKED_UP");
    case DriverStatus::other:
        break;
    }
    return {};
}

template <> std::optional<DriverKind> fromCode<DriverKind>(QStringView code)
{
    return detail::findByCode(code, {DriverKind::velmora, DriverKind::own});
}

template <> std::optional<DriverStatus> fromCode<DriverStatus>(QStringView code)
{
    // `other` is not offered as a match; fromJson sets it itself when this lookup finds nothing.
    return detail::findByCode(code, {DriverStatus::searching, DriverStatus::noDriver, DriverStatus::pickedUp});
}

OrderDriver OrderDriver::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("order driver"));
    OrderDriver driver;
    // Only "OWN" is the restaurant's driver; every other kind is a platform driver.
    driver.kind = fromCode<DriverKind>(in.text("kind", toCode(DriverKind::velmora))).value_or(DriverKind::velmora);
    driver.name = in.optionalText("name");
    // An absent status and an unknown one end differently: absent becomes "SEARCHING" and so
    // searching, while a code such as "ASSIGNED" finds no match and becomes other.
    driver.status =
        fromCode<DriverStatus>(in.text("status", toCode(DriverStatus::searching))).value_or(DriverStatus::other);
    driver.onlineDrivers = in.optionalCount("onlineDrivers");
    return driver;
}

} // namespace velmora
