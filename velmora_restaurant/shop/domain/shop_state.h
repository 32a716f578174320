#pragma once

#include "velmora_restaurant/shop/domain/auto_accept.h"
#include "velmora_restaurant/shop/domain/closure.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// A running pause of the orders, until a moment (kept as an instant, shown in local time).
struct Pause
{
    QDateTime until;

    // "until" as an ISO-8601 date-time; when it is missing or unreadable, `decodedAt`: the pause
    // then shows as ending now rather than vanishing.
    static Pause fromJson(const QJsonObject& json, const QDateTime& decodedAt);

    bool operator==(const Pause&) const = default;
};

// The running busy mode: minutes the platform adds to the waiting time customers see.
struct Rush
{
    int extraMinutes{0};

    // Throws JsonReadError when "extraMinutes" is present but not a number.
    static Rush fromJson(const QJsonObject& json);

    bool operator==(const Rush&) const = default;
};

// The live state of one restaurant, as every operations endpoint answers it. Replaced whole after
// each answer.
struct ShopState
{
    // The values of blockedBy that the status line knows; any other text means nothing blocks.
    static constexpr const char* switchedOff = "SWITCHED_OFF";
    static constexpr const char* paused = "PAUSED";
    static constexpr const char* holiday = "HOLIDAY";
    static constexpr const char* closed = "CLOSED";

    bool acceptingOrders{true}; // the restaurant's own switch
    bool autoPaused{false};     // the platform switched receiving off after missed orders
    std::optional<QString> blockedBy;
    std::optional<Pause> pause;
    std::optional<Rush> rush;
    QJsonArray openingHours; // the opening-hours windows exactly as received
    std::optional<QString> openUntil;
    QList<Closure> closures;
    std::optional<int> prepMinutes;
    std::optional<int> deliveryMinutes;
    qint64 minOrderMinor{0};
    QStringList categories;
    AutoAccept autoAccept;
    std::optional<QString> image;      // the logo picture
    std::optional<QString> coverImage; // the cover picture

    // Reads the answer of an operations endpoint. A present value of another JSON type than its
    // field allows throws JsonReadError, except "pause", "rush" and "autoAccept", whose non-object
    // values read as none or the defaults. `decodedAt` ends a pause that names no end.
    static ShopState fromJson(const QJsonObject& json, const QDateTime& decodedAt = QDateTime::currentDateTimeUtc());

    bool operator==(const ShopState&) const = default;
};

} // namespace velmora
