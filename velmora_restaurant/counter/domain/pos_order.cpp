#include "velmora_restaurant/counter/domain/pos_order.h"

#include "velmora_restaurant/counter/domain/pos_json.h"

namespace velmora {

PosOrder PosOrder::fromJson(const QJsonObject& json)
{
    constexpr const char* record = "counter order";
    const auto text = [&json](const char* key) {
        return pos_json::optionalText(json, QString::fromLatin1(key), record);
    };
    const auto integer = [&json](const char* key) { return pos_json::integer(json.value(QLatin1String(key))); };
    PosOrder order;
    order.id = pos_json::textForm(json.value(QLatin1String("id")));
    order.number = integer("number");
    order.type = text("type").value_or(QStringLiteral("PICKUP"));
    order.tableLabel = text("tableLabel");
    order.status = text("status").value_or(QStringLiteral("ACCEPTED"));
    order.guestName = text("guestName");
    order.note = text("note");
    order.linesTotalMinor = integer("linesTotalMinor");
    order.discountMinor = integer("discountMinor");
    order.totalMinor = integer("totalMinor");
    order.paidMinor = integer("paidMinor");
    order.dueMinor = integer("dueMinor");
    order.paid = pos_json::isTrue(json.value(QLatin1String("paid")));
    for (const QJsonObject& line : pos_json::objects(json, QStringLiteral("lines"), record))
        order.lines.append(PosLine::fromJson(line));
    for (const QJsonObject& payment : pos_json::objects(json, QStringLiteral("payments"), record))
        order.payments.append(PosPayment::fromJson(payment));
    order.placedAt = pos_json::localTime(json.value(QLatin1String("placedAt")));
    order.changeMinor = integer("changeMinor");
    return order;
}

bool PosOrder::isOpen() const
{
    return !paid && (status == u"ACCEPTED" || status == u"READY");
}

PosOrder PosOrder::withChange(qint64 change) const
{
    PosOrder copy = *this;
    copy.changeMinor = change;
    return copy;
}

} // namespace velmora
