#include "velmora_restaurant/counter/domain/pos_shift.h"

#include "velmora_restaurant/counter/domain/pos_json.h"

namespace velmora {

PosShift PosShift::fromJson(const QJsonObject& json)
{
    constexpr const char* record = "cash shift";
    pos_json::optionalText(json, QStringLiteral("cashierName"), record);
    const QJsonObject sales = pos_json::object(json, QStringLiteral("salesByMethod"), record);
    PosShift shift;
    shift.id = pos_json::textForm(json.value(QLatin1String("id")));
    shift.expectedMinor = pos_json::integer(json.value(QLatin1String("expectedMinor")));
    shift.salesCashMinor = pos_json::integer(sales.value(QLatin1String("CASH")));
    shift.salesCardMinor = pos_json::integer(sales.value(QLatin1String("CARD")));
    shift.salesTransferMinor = pos_json::integer(sales.value(QLatin1String("TRANSFER")));
    shift.openTabs = pos_json::integer(json.value(QLatin1String("openTabs")));
    return shift;
}

} // namespace velmora
