/*
 * Builds the finance summary from the platform's answer, handing each nested object to the reader
 * of its own type. The comparison parts are looked up separately, so an answer can carry one of
 * them without the others. Figures and changes are taken as sent: nothing here is computed from
 * the totals.
 */
#include "velmora_restaurant/finance/domain/finance_summary.h"

#include "velmora_restaurant/finance/domain/report_reading.h"

namespace velmora {

FinanceSummary::Changes FinanceSummary::Changes::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("changes"));
    // Filled by position: the order must follow the members of Changes, and as they share one
    // type, a swap would still compile.
    return {in.optionalInteger("ordersBp"),      in.optionalInteger("salesBp"), in.optionalInteger("avgOrderBp"),
            in.optionalInteger("commissionBp"),  in.optionalInteger("finesBp"), in.optionalInteger("expensesBp"),
            in.optionalInteger("grossProfitBp"), in.optionalInteger("netBp")};
}

FinanceSummary::SeriesDay FinanceSummary::SeriesDay::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("series day"));
    // Also by position, in the order SeriesDay declares its members.
    return {in.text("day", {}),
            in.count("ordersCount"),
            in.integer("salesMinor"),
            in.integer("commissionMinor"),
            in.optionalInteger("costMinor"),
            in.optionalInteger("expensesMinor"),
            in.optionalInteger("netMinor")};
}

FinanceSummary FinanceSummary::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("summary"));
    FinanceSummary summary;
    summary.from = in.text("from", {});
    summary.to = in.text("to", {});
    summary.canSeeProfit = in.isTrue("canSeeProfit");
    summary.current = PeriodTotals::fromJson(in.object("current"));
    if (in.has("previous"))
        summary.previous = PeriodTotals::fromJson(in.object("previous"));
    if (in.has("previousPeriod")) {
        const JsonRecordReader period(in.object("previousPeriod"), QStringLiteral("previous period"));
        const QString null = QStringLiteral("null");
        // With from "2026-03-01" and no end, this reads "2026-03-01 – null".
        summary.previousPeriod = period.text("from", null) + QStringLiteral(" \u2013 ") + period.text("to", null);
    }
    if (in.has("changes"))
        summary.changes = Changes::fromJson(in.object("changes"));
    for (const QJsonObject& day : in.objects("series"))
        summary.series.append(SeriesDay::fromJson(day));
    return summary;
}

} // namespace velmora
