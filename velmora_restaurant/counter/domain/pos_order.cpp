/*
 * Builds a counter order from the platform's answer, handing each line and payment to its own
 * reader, and answers whether the order is still an open tab.
 */
#include "velmora_restaurant/counter/domain/pos_order.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

PosOrder PosOrder::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("counter order"));
    PosOrder order;
    order.id = in.looseText("id");
    order.number = in.looseInteger("number");
    // A missing type or status takes the plain case, so an order without either reads as an
    // accepted pickup.
    order.type = in.optionalText("type").value_or(QStringLiteral("PICKUP"));
    order.tableLabel = in.optionalText("tableLabel");
    order.status = in.optionalText("status").value_or(QStringLiteral("ACCEPTED"));
    order.guestName = in.optionalText("guestName");
    order.note = in.optionalText("note");
    order.linesTotalMinor = in.looseInteger("linesTotalMinor");
    order.discountMinor = in.looseInteger("discountMinor");
    order.totalMinor = in.looseInteger("totalMinor");
    order.paidMinor = in.looseInteger("paidMinor");
    order.dueMinor = in.looseInteger("dueMinor");
    order.paid = in.isTrue("paid");
    // An exception from one line or payment leaves this method too, so an order is read whole or
    // not at all and never shows a partial list beside its totals.
    for (const QJsonObject& line : in.objects("lines"))
        order.lines.append(PosLine::fromJson(line));
    for (const QJsonObject& payment : in.objects("payments"))
        order.payments.append(PosPayment::fromJson(payment));
    order.placedAt = in.localTime("placedAt");
    order.changeMinor = in.looseInteger("changeMinor");
    return order;
}

bool PosOrder::isOpen() const
{
    // Payment is looked at apart from the status: an order that is READY but already paid is not
    // open.
    return !paid && (status == u"ACCEPTED" || status == u"READY");
}

PosOrder PosOrder::withChange(qint64 change) const
{
    PosOrder copy = *this;
    copy.changeMinor = change;
    return copy;
}

} // namespace velmora
