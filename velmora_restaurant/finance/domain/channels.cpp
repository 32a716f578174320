/*
 * Reads the sales by channel, for which each channel is parsed by the same small fromJson. Three
 * of the channels sit one level deeper, under "byType", and are lifted to the same level as the
 * others.
 */
#include "velmora_restaurant/finance/domain/channels.h"

#include "velmora_restaurant/finance/domain/report_reading.h"

namespace velmora {

Channels::Channel Channels::Channel::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("channel"));
    return {in.count("ordersCount"), in.integer("salesMinor")};
}

Channels Channels::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("channels"));
    // A separate reader with its own name, so a fault in "TABLE", "PICKUP" or "DELIVERY" is
    // reported under "channels byType".
    const JsonRecordReader byType(in.object("byType"), QStringLiteral("channels byType"));
    Channels channels;
    channels.inStore = Channel::fromJson(in.object("inStore"));
    channels.online = Channel::fromJson(in.object("online"));
    channels.table = Channel::fromJson(byType.object("TABLE"));
    channels.pickup = Channel::fromJson(byType.object("PICKUP"));
    channels.delivery = Channel::fromJson(byType.object("DELIVERY"));
    channels.qrTable = Channel::fromJson(in.object("qrTable"));
    channels.pos = Channel::fromJson(in.object("pos"));
    channels.staffTable = Channel::fromJson(in.object("staffTable"));
    return channels;
}

} // namespace velmora
