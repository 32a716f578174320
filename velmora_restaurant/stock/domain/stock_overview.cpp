/*
 * Reads the stock summary and its alerts from JSON, each alert through StockAlert::fromJson; the
 * counts are taken as sent and not compared with the length of the alert list.
 */
#include "velmora_restaurant/stock/domain/stock_overview.h"

#include "velmora_restaurant/stock/domain/stock_json.h"

namespace velmora {

StockAlert StockAlert::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("stock alert")};
    // Called for its check alone: an alert without an id is refused, though the id is not stored.
    reader.requiredText("id");
    StockAlert alert;
    alert.name = reader.text("name", QString());
    alert.unit = reader.text("unit", QStringLiteral("pc"));
    alert.onHand = reader.integer("onHand");
    // Just the exact code "OUT" sets the flag; "LOW", a missing level or an unknown code leaves it
    // false.
    alert.isOut = reader.text("level", QString()) == u"OUT";
    return alert;
}

StockOverview StockOverview::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("stock summary")};
    StockOverview overview;
    overview.low = reader.integer("low");
    overview.out = reader.integer("out");
    overview.alerts = readEach(reader, "alerts", &StockAlert::fromJson);
    return overview;
}

} // namespace velmora
