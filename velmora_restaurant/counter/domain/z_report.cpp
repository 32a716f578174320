#include "velmora_restaurant/counter/domain/z_report.h"

#include "velmora_restaurant/counter/domain/pos_json.h"
#include "velmora_restaurant/counter/domain/pos_shift.h"

namespace velmora {

ZReport ZReport::fromJson(const QJsonObject& json)
{
    constexpr const char* record = "Z report";
    const QJsonObject inStore = pos_json::object(json, QStringLiteral("inStore"), record);
    const QJsonObject cash = pos_json::object(json, QStringLiteral("cash"), record);
    const QJsonObject online = pos_json::object(json, QStringLiteral("online"), record);
    const QJsonObject sales = pos_json::object(inStore, QStringLiteral("salesByMethod"), record);
    // The shifts are not kept, but a report with an unreadable one is not trusted either.
    for (const QJsonObject& shift : pos_json::objects(json, QStringLiteral("shifts"), record))
        PosShift::fromJson(shift);
    const auto of = [](const QJsonObject& section, const char* key) {
        return pos_json::integer(section.value(QLatin1String(key)));
    };
    ZReport report;
    report.date = pos_json::textForm(json.value(QLatin1String("date")));
    report.ordersCount = of(inStore, "ordersCount");
    report.grossMinor = of(inStore, "grossMinor");
    report.discountsMinor = of(inStore, "discountsMinor");
    report.netMinor = of(inStore, "netMinor");
    report.cancelledCount = of(inStore, "cancelledCount");
    report.voidedLines = of(inStore, "voidedLines");
    report.refundsMinor = of(inStore, "refundsMinor");
    report.salesCashMinor = of(sales, "CASH");
    report.salesCardMinor = of(sales, "CARD");
    report.salesTransferMinor = of(sales, "TRANSFER");
    report.openingMinor = of(cash, "openingMinor");
    report.movesInMinor = of(cash, "movesInMinor");
    report.movesOutMinor = of(cash, "movesOutMinor");
    report.expectedMinor = of(cash, "expectedMinor");
    report.countedMinor = of(cash, "countedMinor");
    report.differenceMinor = of(cash, "differenceMinor");
    report.openShifts = of(cash, "openShifts");
    report.onlineOrdersCount = of(online, "ordersCount");
    report.onlineTotalMinor = of(online, "totalMinor");
    return report;
}

} // namespace velmora
