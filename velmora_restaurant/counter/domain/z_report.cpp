/*
 * Builds the end-of-day report from one JSON object whose figures sit in nested sections, each
 * with its own reader. The sections and the shifts are read before the first field is filled, so a
 * bad one throws and no report comes out. Amounts are taken as they stand: net, expected and
 * difference are not recomputed from the other figures.
 */
#include "velmora_restaurant/counter/domain/z_report.h"

#include "velmora_foundation/core/json/json_record_reader.h"
#include "velmora_restaurant/counter/domain/pos_shift.h"

namespace velmora {

ZReport ZReport::fromJson(const QJsonObject& json)
{
    const QString record = QStringLiteral("Z report");
    const JsonRecordReader in(json, record);
    // Separate readers keep equal keys apart: ordersCount occurs both here and in the online
    // section, and fills two different fields.
    const JsonRecordReader inStore(in.object("inStore"), record);
    const JsonRecordReader cash(in.object("cash"), record);
    const JsonRecordReader online(in.object("online"), record);
    // The payment totals sit inside inStore, not beside it, so this reader has to be made from
    // inStore.
    const JsonRecordReader sales(inStore.object("salesByMethod"), record);
    // The shifts are not kept, but a report with an unreadable one is not trusted either.
    for (const QJsonObject& shift : in.objects("shifts"))
        PosShift::fromJson(shift);
    ZReport report;
    report.date = in.looseText("date");
    report.ordersCount = inStore.looseInteger("ordersCount");
    report.grossMinor = inStore.looseInteger("grossMinor");
    report.discountsMinor = inStore.looseInteger("discountsMinor");
    report.netMinor = inStore.looseInteger("netMinor");
    report.cancelledCount = inStore.looseInteger("cancelledCount");
    report.voidedLines = inStore.looseInteger("voidedLines");
    report.refundsMinor = inStore.looseInteger("refundsMinor");
    report.salesCashMinor = sales.looseInteger("CASH");
    report.salesCardMinor = sales.looseInteger("CARD");
    report.salesTransferMinor = sales.looseInteger("TRANSFER");
    report.openingMinor = cash.looseInteger("openingMinor");
    report.movesInMinor = cash.looseInteger("movesInMinor");
    report.movesOutMinor = cash.looseInteger("movesOutMinor");
    report.expectedMinor = cash.looseInteger("expectedMinor");
    report.countedMinor = cash.looseInteger("countedMinor");
    report.differenceMinor = cash.looseInteger("differenceMinor");
    report.openShifts = cash.looseInteger("openShifts");
    report.onlineOrdersCount = online.looseInteger("ordersCount");
    report.onlineTotalMinor = online.looseInteger("totalMinor");
    return report;
}

} // namespace velmora
