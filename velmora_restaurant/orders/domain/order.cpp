/*
 * Builds a plain Order from the platform's JSON and answers two questions about it: whether the
 * restaurant's own driver is out with it, and how much of a line may be removed. fromJson() reads
 * the members in one pass through JsonRecordReader, with further readers for the nested delivery,
 * return and customer objects, while lines and driver are read by their own types. The order is a
 * local value until the end, so an exception on the way leaves the caller with no half-filled
 * order.
 */
#include "velmora_restaurant/orders/domain/order.h"

#include "velmora_foundation/core/json/json_record_reader.h"

#include <algorithm>

namespace velmora {

namespace {

// "delivery" -> "address": a non-empty text, or an object whose "text" is a non-empty text.
std::optional<QString> addressOf(const QJsonObject& delivery)
{
    // Taken from the raw object, so an address of any other shape, such as a number, gives none
    // and does not make the whole order unreadable.
    QJsonValue address = delivery.value(QLatin1String("address"));
    if (address.isObject())
        address = address.toObject().value(QLatin1String("text"));
    if (address.isString() && !address.toString().isEmpty())
        return address.toString();
    return std::nullopt;
}

} // namespace

bool Order::ownOnTheWay() const
{
    // The test of `driver` must stay before driver->own(), because dereferencing an empty optional
    // is undefined.
    return status == OrderStatus::pickedUp && type == OrderType::delivery && driver && driver->own();
}

Order Order::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("order"));
    Order order;
    order.id = in.requiredText("id");
    order.number = in.textForm("number");
    order.typeCode = in.requiredText("type");
    // An unknown code does not fail the order: it becomes `other`, and typeCode still holds what
    // was sent. The status below works the same way.
    order.type = fromCode<OrderType>(order.typeCode).value_or(OrderType::other);
    order.statusCode = in.requiredText("status");
    order.status = fromCode<OrderStatus>(order.statusCode).value_or(OrderStatus::other);
    // Cash is the result in two cases: the default code stands in for an absent method, and
    // value_or() catches a code that is not known. Unlike type and status, the code as sent is not
    // kept.
    order.paymentMethod =
        fromCode<PaymentMethod>(in.text("paymentMethod", toCode(PaymentMethod::cash))).value_or(PaymentMethod::cash);
    order.tableLabel = in.optionalText("tableLabel");
    // Compared as a whole JSON value, so it is true only for exactly the text "QR", in capitals.
    order.fromQr = in.value("source") == QJsonValue(QStringLiteral("QR"));

    order.removedMinor = in.integer("removedMinor");
    order.subtotalMinor = in.integer("subtotalMinor");
    order.deliveryFeeMinor = in.integer("deliveryFeeMinor");
    order.totalMinor = in.integer("totalMinor");
    order.depositCreditMinor = in.integer("depositCreditMinor");
    order.payableMinor = in.integer("payableMinor");

    if (const std::optional<QJsonObject> delivery = in.objectOrNone("delivery")) {
        const JsonRecordReader deliveryIn(*delivery, QStringLiteral("order delivery"));
        order.address = addressOf(*delivery);
        order.distanceKm = deliveryIn.optionalReal("distanceKm");
    }
    order.note = in.optionalText("note");
    order.prepMinutes = in.optionalCount("prepMinutes");
    // Called for its check alone; nothing of this member is stored in the order.
    in.checkText("rejectReason");
    order.rejectReasonCode = in.optionalText("rejectReasonCode");
    order.rejectNote = in.optionalText("rejectNote");
    order.placedAt = in.checkedTime("placedAt");
    order.completedAt = in.time("completedAt");
    for (const QJsonObject& line : in.objects("lines"))
        order.lines.append(OrderLine::fromJson(line));
    order.respondBy = in.time("respondBy");
    order.estimatedReadyAt = in.time("estimatedReadyAt");
    order.prepLateNotified = in.boolean("prepLateNotified");
    order.respondReminded = in.boolean("respondReminded");
    order.ownDeliveryAsk = in.boolean("ownDeliveryAsk");
    if (const std::optional<QJsonObject> absentReturn = in.objectOrNone("absentReturn")) {
        const JsonRecordReader returnIn(*absentReturn, QStringLiteral("order absentReturn"));
        order.returnTo = returnIn.optionalText("returnTo");
        order.resolvedAt = returnIn.time("resolvedAt");
    }
    order.extraPrepMinutes = in.count("extraPrepMinutes");
    if (const std::optional<QJsonObject> customer = in.objectOrNone("customer")) {
        const JsonRecordReader customerIn(*customer, QStringLiteral("order customer"));
        order.customerPhone = customerIn.optionalText("phone");
        // The platform writes "+999..." where it keeps the customer's number to itself.
        if (order.customerPhone && order.customerPhone->startsWith(QLatin1String("+999")))
            order.customerPhone.reset();
        order.customerName = customerIn.optionalText("name");
    }
    // A name of only white space leaves guestName empty, so holders need to test only whether it
    // is set.
    if (const std::optional<QString> guest = in.optionalText("guestName"); guest && !guest->trimmed().isEmpty())
        order.guestName = guest->trimmed();
    if (const std::optional<QJsonObject> driver = in.objectOrNone("driver"))
        order.driver = OrderDriver::fromJson(*driver);
    order.handoverCode = in.optionalText("handoverCode");
    order.handoverQr = in.optionalText("handoverQr");
    order.pickedUpAt = in.time("pickedUpAt");
    order.pickupMethod = in.optionalText("pickupMethod");
    order.scheduledFor = in.time("scheduledFor");
    // Only a JSON true counts; the text "true" or the number 1 gives false.
    order.autoAccepted = in.value("autoAccepted") == QJsonValue(true);
    return order;
}

int maxRemovable(const Order& order, const OrderLine& line)
{
    // Summed in 64 bits, so that large quantities on several lines cannot overflow an int.
    qint64 others = 0;
    for (const OrderLine& other : order.lines) {
        if (other.lineId != line.lineId)
            others += other.quantity;
    }
    // With this line at 3 and another line at 1, all 3 may go; with this line alone at 3, only 2;
    // alone at 1, none.
    const qint64 removable = others < 1 ? qint64{line.quantity} - 1 : qint64{line.quantity};
    // A lone line of quantity 0 would give -1, which the lower bound turns into 0.
    return static_cast<int>(std::max<qint64>(0, removable));
}

} // namespace velmora
