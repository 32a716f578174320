/*
 * Reads the figures of one period into a single record, handing channels, cost and expense slices
 * to their own readers. Plain figures fall back to zero, while those that may be hidden or
 * impossible to compute stay optional, so a missing profit never reads as 0.
 */
#include "velmora_restaurant/finance/domain/period_totals.h"

#include "velmora_restaurant/finance/domain/report_reading.h"

namespace velmora {

PeriodTotals::CostInfo PeriodTotals::CostInfo::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("cost"));
    // Filled by position, in the order CostInfo declares its members.
    return {in.text("status", QStringLiteral("NONE")), in.optionalInteger("minor"), in.isTrue("partial")};
}

PeriodTotals::ExpenseSlice PeriodTotals::ExpenseSlice::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("expense slice"));
    return {in.text("category", QStringLiteral("OTHER")), in.integer("amountMinor")};
}

PeriodTotals PeriodTotals::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("totals"));
    PeriodTotals totals;
    totals.ordersCount = in.count("ordersCount");
    totals.salesMinor = in.integer("salesMinor");
    totals.avgOrderMinor = in.optionalInteger("avgOrderMinor");
    totals.grossSalesMinor = in.integer("grossSalesMinor");
    totals.discountsMinor = in.integer("discountsMinor");
    totals.channels = Channels::fromJson(in.object("channels"));
    // The nested delivery object is flattened into the two ownDelivery members; an absent one
    // reads as empty and leaves both at zero.
    const JsonRecordReader delivery(in.object("delivery"), QStringLiteral("totals delivery"));
    totals.ownDeliveryFeesMinor = delivery.integer("ownFeesMinor");
    totals.ownDeliveryOrders = delivery.count("ownOrders");
    totals.commissionMinor = in.integer("commissionMinor");
    totals.commissionEstimatedOrders = in.count("commissionEstimatedOrders");
    totals.finesMinor = in.integer("finesMinor");
    totals.finesCount = in.count("finesCount");
    // An absent cost gives status "NONE" and no amount.
    totals.cost = CostInfo::fromJson(in.object("cost"));
    totals.expensesMinor = in.optionalInteger("expensesMinor");
    if (in.has("expensesByCategory")) {
        QList<ExpenseSlice> slices;
        for (const QJsonObject& slice : in.objects("expensesByCategory"))
            slices.append(ExpenseSlice::fromJson(slice));
        // Set even when the loop added nothing, so that an empty list stays distinct from none.
        totals.expensesByCategory = slices;
    }
    totals.grossProfitMinor = in.optionalInteger("grossProfitMinor");
    totals.netMinor = in.optionalInteger("netMinor");
    totals.grossMarginBp = in.optionalInteger("grossMarginBp");
    totals.netMarginBp = in.optionalInteger("netMarginBp");
    return totals;
}

} // namespace velmora
