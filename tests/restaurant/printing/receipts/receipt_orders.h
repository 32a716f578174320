/*
 * Builds one complete order for the receipt tests, which use it as it is or alter a copy field by
 * field. Money is in hundredths of the printed unit: 240000 prints as 2400.
 */
#pragma once

#include "velmora_restaurant/orders/domain/order.h"

#include <QTimeZone>

namespace velmora::test {

// A live delivery order of an Algiers restaurant, paid in cash, with its hand-over QR code.
inline Order deliveryOrder()
{
    Order order;
    order.id = QStringLiteral("ord-2207");
    order.number = QStringLiteral("2207");
    order.type = OrderType::delivery;
    order.typeCode = QStringLiteral("DELIVERY");
    order.paymentMethod = PaymentMethod::cash;
    // Set in the machine's own time zone, so the 11:05 the receipt test expects holds wherever it
    // runs.
    order.placedAt = QDateTime(QDate(2026, 12, 14), QTime(11, 5), QTimeZone::systemTimeZone());
    OrderLine couscous;
    couscous.quantity = 2;
    couscous.itemId = QStringLiteral("couscous");
    couscous.name = LocalizedText({{"ar", QStringLiteral("كسكسي باللحم")}, {"fr", QStringLiteral("Couscous agneau")}});
    couscous.sizeId = QStringLiteral("large");
    // The test menu has a name for raisins but none for opt-9, which exercises the fallback to the
    // id.
    couscous.optionIds = {QStringLiteral("raisins"), QStringLiteral("opt-9")};
    couscous.note = QStringLiteral("Sans oignon");
    couscous.totalMinor = 240000;
    OrderLine zlabia;
    zlabia.quantity = 1;
    zlabia.itemId = QStringLiteral("zlabia");
    zlabia.name = LocalizedText({{"fr", QStringLiteral("Zlabia")}});
    zlabia.note = QString();
    zlabia.totalMinor = 35000;
    order.lines = {couscous, zlabia};
    order.note = QStringLiteral("Sonner deux fois");
    // The sums agree: 240000 + 35000 = 275000, plus the fee of 25000 gives 300000.
    order.subtotalMinor = 275000;
    order.deliveryFeeMinor = 25000;
    order.totalMinor = 300000;
    order.depositCreditMinor = 0;
    order.payableMinor = 300000;
    order.handoverQr = QStringLiteral("VELMORA-HANDOVER-2207-KINV86");
    order.handoverCode = QStringLiteral("KINV86");
    return order;
}

} // namespace velmora::test
