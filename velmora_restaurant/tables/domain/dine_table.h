#pragma once

#include "velmora_restaurant/tables/domain/table_status.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// One dine-in table as the platform keeps it.
struct DineTable
{
    QString id;
    // The number or name as staff typed it.
    QString label;
    int seats{0};
    std::optional<QString> section;
    TableStatus status{TableStatus::empty};
    // A guest called the waiter.
    bool waiterRequested{false};
    // What the guests now seated have ordered, in minor units.
    qint64 sessionTotalMinor{0};
    // Minutes since the present guests sat down.
    std::optional<int> sessionMinutes;
    // When the reservation is for, in local time.
    std::optional<QDateTime> reservedAt;
    std::optional<int> reservedParty;
    // The URL the table's QR code carries; the platform issues it, the program never builds it.
    QString qrUrl;

    // Throws JsonReadError when a required member is missing or any member has the wrong type
    // (a "reservedAt" that is not an ISO-8601 time included).
    static DineTable fromJson(const QJsonObject& json);

    friend bool operator==(const DineTable&, const DineTable&) = default;
};

} // namespace velmora
