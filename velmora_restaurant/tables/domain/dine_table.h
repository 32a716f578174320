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
    // Their orders that wait for the restaurant to accept them.
    int pendingOrders{0};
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

    // An order of the table waits for the restaurant's acceptance: the live table board says so
    // before the table's status, and the tables page says the same.
    bool awaitingAcceptance() const { return pendingOrders > 0; }

    friend bool operator==(const DineTable&, const DineTable&) = default;
};

} // namespace velmora
