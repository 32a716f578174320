/*
 * Reads kitchen tickets from JSON and derives changed copies and comparisons from them. fromJson
 * hands each line object to KitchenLine::fromJson and takes the column as sent, while
 * columnOfLines works a column out from line statuses. copyWithLines takes the column it is given
 * without checking it against the lines, so the caller must pass a matching pair.
 */
#include "velmora_restaurant/kitchen/domain/kitchen_ticket.h"

#include "velmora_foundation/core/json/json_record_reader.h"

#include <algorithm>

namespace velmora {

KitchenTicket KitchenTicket::fromJson(const QJsonObject& json)
{
    const QString record = QStringLiteral("kitchen ticket");
    const JsonRecordReader in(json, record);
    KitchenTicket ticket;
    ticket.orderId = in.looseText("orderId");
    ticket.number = in.looseInteger("number");
    // A missing channel or type gets the same default as the struct's own initialiser.
    ticket.channel = in.optionalText("channel").value_or(QStringLiteral("IN_STORE"));
    ticket.type = in.optionalText("type").value_or(QStringLiteral("PICKUP"));
    ticket.tableLabel = in.optionalText("tableLabel");
    if (const std::optional<QJsonObject> origin = in.objectOrNone("origin")) {
        ticket.staffName = JsonRecordReader(*origin, record).optionalText("staffName");
        ticket.fromCustomer = origin->value(QLatin1String("kind")) == QLatin1String("CUSTOMER");
    }
    ticket.guestName = in.optionalText("guestName");
    ticket.customerName = in.optionalText("customerName");
    ticket.note = in.optionalText("note");
    ticket.rush = in.isTrue("rush");
    const QString column = in.looseText("column");
    // Any text other than these two, an empty one included, counts as fresh.
    ticket.column = column == u"DONE"        ? KitchenColumn::done
                    : column == u"PREPARING" ? KitchenColumn::preparing
                                             : KitchenColumn::fresh;
    const QString urgency = in.looseText("urgency");
    ticket.urgency = urgency == u"LATE" ? Urgency::late : urgency == u"WARN" ? Urgency::warn : Urgency::ok;
    // The limit is 3,162,240,000 seconds, beyond 32 bits: 4,000,000,000 is cut to it, while -60
    // stays.
    ticket.waitSeconds = std::clamp<qint64>(in.looseInteger("waitSeconds"), -maxWaitSeconds, maxWaitSeconds);
    ticket.placedAt = in.localTime("placedAt");
    ticket.scheduledFor = in.localTime("scheduledFor");
    if (const std::optional<QJsonObject> deliveryObject = in.objectOrNone("delivery")) {
        const JsonRecordReader delivery(*deliveryObject, record);
        ticket.deliveryMode = delivery.optionalText("mode");
        ticket.deliveryStatus = delivery.optionalText("status");
        ticket.driverName = delivery.optionalText("driverName");
    }
    ticket.canRecall = in.isTrue("canRecall");
    for (const QJsonObject& line : in.objects("lines"))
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
    // Urgency is reset only here; in the other columns the copy keeps the urgency it had.
    if (newColumn == KitchenColumn::done) {
        copy.urgency = Urgency::ok;
        copy.canRecall = true;
    } else {
        copy.canRecall = false;
    }
    return copy;
}

// Levels the two wait fields, then uses the full equality, so a field added to the struct is
// compared without a change here.
bool KitchenTicket::sameApartFromWait(const KitchenTicket& other) const
{
    KitchenTicket waiting = other;
    waiting.waitSeconds = waitSeconds;
    waiting.urgency = urgency;
    return waiting == *this;
}

KitchenColumn columnOfLines(const QList<KitchenLine>& lines)
{
    // Must come before the next test, since "DONE" also differs from "NEW". Lines DONE and NEW
    // together give preparing.
    if (std::all_of(lines.cbegin(), lines.cend(), [](const KitchenLine& line) { return line.status == u"DONE"; }))
        return KitchenColumn::done;
    if (std::any_of(lines.cbegin(), lines.cend(), [](const KitchenLine& line) { return line.status != u"NEW"; }))
        return KitchenColumn::preparing;
    return KitchenColumn::fresh;
}

} // namespace velmora
