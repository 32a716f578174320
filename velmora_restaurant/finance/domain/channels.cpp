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
    const JsonRecordReader byType(reportObject(in, "byType"), QStringLiteral("channels byType"));
    Channels channels;
    channels.inStore = Channel::fromJson(reportObject(in, "inStore"));
    channels.online = Channel::fromJson(reportObject(in, "online"));
    channels.table = Channel::fromJson(reportObject(byType, "TABLE"));
    channels.pickup = Channel::fromJson(reportObject(byType, "PICKUP"));
    channels.delivery = Channel::fromJson(reportObject(byType, "DELIVERY"));
    channels.qrTable = Channel::fromJson(reportObject(in, "qrTable"));
    channels.pos = Channel::fromJson(reportObject(in, "pos"));
    channels.staffTable = Channel::fromJson(reportObject(in, "staffTable"));
    return channels;
}

} // namespace velmora
