/*
 * Flattens the nested customers answer into one CustomersReport. The signups, buyers and points
 * objects each get a reader of their own, and their members land in prefixed fields of the report.
 * The figures are taken as sent: nothing is summed or checked against the totals.
 */
#include "velmora_restaurant/finance/domain/customers_report.h"

#include "velmora_restaurant/finance/domain/report_reading.h"

namespace velmora {

CustomersReport::TopCustomer CustomersReport::TopCustomer::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("top customer"));
    // Name and phone stay none when absent, so a customer without them can be told from one with
    // empty texts.
    return {in.optionalText("name"), in.optionalText("phone"), in.count("ordersCount"), in.integer("salesMinor"),
            in.isTrue("invitedByMe")};
}

CustomersReport CustomersReport::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("customers report"));
    CustomersReport report;
    report.from = in.text("from", {});
    report.to = in.text("to", {});
    const JsonRecordReader signups(in.object("signups"), QStringLiteral("signups"));
    report.signupsTotal = signups.count("total");
    report.signupsViaInviteQr = signups.count("viaInviteQr");
    report.signupsViaTableQr = signups.count("viaTableQr");
    report.signupsOther = signups.count("other");
    // The days are kept in the order sent; gaps are not filled and repeated days are not merged.
    for (const QJsonObject& day : signups.objects("byDay")) {
        const JsonRecordReader entry(day, QStringLiteral("signups day"));
        report.signupsByDay.append({entry.text("day", {}), entry.count("count")});
    }
    // Scans and visitors are members of "signups" too, not of the report itself.
    report.scans = signups.count("scans");
    report.uniqueVisitors = signups.count("uniqueVisitors");
    const JsonRecordReader buyers(in.object("buyers"), QStringLiteral("buyers"));
    report.buyersTotal = buyers.count("total");
    report.buyersReturning = buyers.count("returning");
    report.buyersNew = buyers.count("new");
    // Kept optional, so a missing rate is not shown as 0.
    report.returningBp = buyers.optionalInteger("returningBp");
    for (const QJsonObject& customer : in.objects("topCustomers"))
        report.topCustomers.append(TopCustomer::fromJson(customer));
    const JsonRecordReader points(in.object("points"), QStringLiteral("points"));
    report.pointsEarnedMinor = points.integer("earnedMinor");
    report.pointsPendingMinor = points.integer("pendingMinor");
    report.pointsFromInvitedMinor = points.integer("fromInvitedMinor");
    report.pointsBalanceMinor = points.integer("balanceMinor");
    // This is a number of customers, though it is sent among the point amounts.
    report.fromQrInvitedCustomers = points.count("fromQrInvitedCustomers");
    return report;
}

} // namespace velmora
