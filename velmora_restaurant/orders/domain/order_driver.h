#pragma once

#include "velmora_foundation/core/json/enum_codes.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// Whose driver carries a delivery: the platform's ("VELMORA", also any code other than "OWN") or
// the restaurant's own ("OWN").
enum class DriverKind { velmora, own };

// Where the search for a driver stands. The program acts on "SEARCHING", "NO_DRIVER" (no driver
// could be found) and "PICKED_UP"; `other` stands for every other code and has no code.
enum class DriverStatus { searching, noDriver, pickedUp, other };

QString toCode(DriverKind kind);
QString toCode(DriverStatus status);
template <> std::optional<DriverKind> fromCode<DriverKind>(QStringView code);
// None for an unknown code; `other` is never returned.
template <> std::optional<DriverStatus> fromCode<DriverStatus>(QStringView code);

// The driver block of a delivery order.
struct OrderDriver
{
    DriverKind kind{DriverKind::velmora};
    std::optional<QString> name;
    DriverStatus status{DriverStatus::searching};
    // Platform drivers online, shown while searching.
    std::optional<int> onlineDrivers;

    bool own() const { return kind == DriverKind::own; }

    // "kind" (text, default "VELMORA"), "name" (text), "status" (text, default "SEARCHING"),
    // "onlineDrivers" (number). Throws JsonReadError when a member has another type.
    static OrderDriver fromJson(const QJsonObject& json);

    bool operator==(const OrderDriver&) const = default;
};

} // namespace velmora
