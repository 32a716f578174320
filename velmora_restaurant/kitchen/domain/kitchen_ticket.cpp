#include "velmora_restaurant/kitchen/domain/kitchen_ticket.h"

#include "velmora_restaurant/counter/domain/pos_json.h"

#include <algorithm>

namespace velmora {

KitchenTicket KitchenTicket::fromJson(const QJsonObject& json)
{
    constexpr const char* record = "kitchen ticket";
    const auto text = [](const QJsonObject& object, const char* key) {
        return pos_json::optionalText(object, QString::fromLatin1(key), record);
    };
    const auto value = [&json](const char* key) { return json.value(QLatin1String(key)); };
    KitchenTicket ticket;
    ticket.orderId = pos_json::textForm(value("orderId"));
    ticket.number = pos_json::integer(value("number"));
    ticket.channel = text(json, "channel").value_or(QStringLiteral("IN_STORE"));
    ticket.type = text(json, "type").value_or(QStringLiteral("PICKUP"));
    ticket.tableLabel = text(json, "tableLabel");
    if (value("origin").isObject()) {
        const QJsonObject origin = value("origin").toObject();
        ticket.staffName = text(origin, "staffName");
        ticket.fromCustomer = origin.value(QLatin1String("kind")) == QLatin1String("CUSTOMER");
    }
    ticket.guestName = text(json, "guestName");
    ticket.customerName = text(json, "customerName");
    ticket.note = text(json, "note");
    ticket.rush = pos_json::isTrue(value("rush"));
    const QString column = pos_json::textForm(value("column"));
    ticket.column = column == u"DONE"        ? KitchenColumn::done
                    : column == u"PREPARING" ? KitchenColumn::preparing
                                             : KitchenColumn::fresh;
    const QString urgency = pos_json::textForm(value("urgency"));
    ticket.urgency = urgency == u"LATE" ? Urgency::late : urgency == u"WARN" ? Urgency::warn : Urgency::ok;
    ticket.waitSeconds = pos_json::integer(value("waitSeconds"));
    ticket.placedAt = pos_json::localTime(value("placedAt"));
    ticket.scheduledFor = pos_json::localTime(value("scheduledFor"));
    if (value("delivery").isObject()) {
        const QJsonObject delivery = value("delivery").toObject();
        ticket.deliveryMode = text(delivery, "mode");
        ticket.deliveryStatus = text(delivery, "status");
        ticket.driverName = text(delivery, "driverName");
    }
    ticket.canRecall = pos_json::isTrue(value("canRecall"));
    for (const QJsonObject& line : pos_json::objects(json, QStringLiteral("lines"), record))
        ticket.lines.append(KitchenLine::fromJson(line));
    return ticket;
}

bool KitchenTicket::hasAdditions() const
{
    return std::any_of(lines.cbegin(), lines.cend(), [](const KitchenLine& line) { return line.isAddition; });
}

KitchenTicket KitchenTicket::copyWithLines(QList<KitchenLine> newLines, KitchenColumn newColumn) const
{
    KitchenTicket copy = *this;
    copy.lines = std::move(newLines);
    copy.column = newColumn;
    if (newColumn == KitchenColumn::done) {
        copy.urgency = Urgency::ok;
        copy.canRecall = true;
    } else {
        copy.canRecall = false;
    }
    return copy;
}

bool KitchenTicket::sameApartFromWait(const KitchenTicket& other) const
{
    KitchenTicket waiting = other;
    waiting.waitSeconds = waitSeconds;
    waiting.urgency = urgency;
    return waiting == *this;
}

KitchenColumn columnOfLines(const QList<KitchenLine>& lines)
{
    if (std::all_of(lines.cbegin(), lines.cend(), [](const KitchenLine& line) { return line.status == u"DONE"; }))
        return KitchenColumn::done;
    if (std::any_of(lines.cbegin(), lines.cend(), [](const KitchenLine& line) { return line.status != u"NEW"; }))
        return KitchenColumn::preparing;
    return KitchenColumn::fresh;
}

} // namespace velmora
