/*
 * Builds a SalesReport from the platform's JSON, from the outside in: the report reads its own
 * fields, then hands each nested object to the fromJson of its part. Each level reads through a
 * JsonRecordReader that carries a name for the kind of record. Duplicate periods are dropped once
 * all have been read.
 */
#include "velmora_restaurant/finance/domain/sales_report.h"

#include "velmora_foundation/core/json/first_of_each_id.h"
#include "velmora_restaurant/finance/domain/report_reading.h"

namespace velmora {

SalesReport::Period SalesReport::Period::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("sales period"));
    // The values fill the fields by position, in the order the struct declares them. Three of the
    // counts are neighbours of the same type, so a swap would compile and show pickup orders as
    // delivery.
    return {in.text("start", {}),       in.count("ordersCount"),  in.integer("salesMinor"),
            in.count("deliveryOrders"), in.count("pickupOrders"), in.count("tableOrders")};
}

SalesReport::Totals SalesReport::Totals::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("sales totals"));
    return {in.count("ordersCount"), in.integer("salesMinor"), in.optionalInteger("avgOrderMinor"),
            in.count("rejectedCount"), in.count("cancelledCount")};
}

QString SalesReport::TopItem::nameIn(const QString& languageCode) const
{
    return reportNameIn(names, languageCode, false);
}

SalesReport::TopItem SalesReport::TopItem::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("top item"));
    // The id is checked but not kept: TopItem has no field for it.
    in.checkText("itemId");
    return {reportNames(in, "name"), in.count("quantity"), in.integer("totalMinor")};
}

SalesReport SalesReport::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("sales report"));
    SalesReport report;
    report.from = in.text("from", {});
    report.to = in.text("to", {});
    report.group = in.text("group", QStringLiteral("day"));
    for (const QJsonObject& period : in.objects("periods"))
        report.periods.append(Period::fromJson(period));
    // One row per period, the first the platform gave.
    report.periods = firstOfEachId(std::move(report.periods), [](const Period& period) { return period.start; });
    report.totals = Totals::fromJson(in.object("totals"));
    // Items are not reduced by id as periods are by start, so a repeated item stays as two rows.
    for (const QJsonObject& item : in.objects("topItems"))
        report.topItems.append(TopItem::fromJson(item));
    return report;
}

} // namespace velmora
