#pragma once

#include "velmora_foundation/core/json/json_record_reader.h"

#include <QJsonObject>

namespace velmora {

// The sales of a period by channel, as the summary and the analytics send them ("channels").
struct Channels
{
    // Orders and sales of one channel.
    struct Channel
    {
        int ordersCount{0};
        qint64 salesMinor{0};

        // Absent gives zeros.
        static Channel fromJson(const QJsonObject& json);
        bool operator==(const Channel&) const = default;
    };

    Channel inStore;
    Channel online;
    Channel table;    // "byType" -> "TABLE"
    Channel pickup;   // "byType" -> "PICKUP"
    Channel delivery; // "byType" -> "DELIVERY"
    Channel qrTable;
    Channel pos;
    Channel staffTable;

    // An absent object gives every channel zero; a member of the wrong type fails.
    static Channels fromJson(const QJsonObject& json);
    bool operator==(const Channels&) const = default;
};

} // namespace velmora
