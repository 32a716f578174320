/*
 * Reads the stock settings from JSON, with a fallback for members that are missing.
 */
#include "velmora_restaurant/stock/domain/stock_settings.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

StockSettings StockSettings::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("stock settings")};
    StockSettings settings;
    settings.autoDisable = reader.boolean("autoDisable");
    // This fallback and the two below repeat the defaults of the struct's members; change them
    // together, or settings before and after a load will differ.
    settings.costMethod = reader.text("costMethod", QStringLiteral("AVG"));
    settings.coverDays = reader.integer("coverDays", 3);
    settings.leadDays = reader.integer("leadDays", 1);
    return settings;
}

} // namespace velmora
