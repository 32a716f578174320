/*
 * Reads one material from JSON, replacing missing texts and unknown codes by defaults, while a
 * missing id fails the whole record.
 */
#include "velmora_restaurant/stock/domain/stock_material.h"

#include "velmora_foundation/core/json/json_record_reader.h"

#include <algorithm>

namespace velmora {

StockMaterial StockMaterial::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("material")};
    StockMaterial material;
    material.id = reader.requiredText("id");
    material.kind = stockKindOf(reader.text("kind", QString()));
    material.name = reader.text("name", QString());
    material.unit = reader.text("unit", QStringLiteral("pc"));
    material.purchaseUnit = reader.text("purchaseUnit", QString());
    // An out-of-range factor is pulled to the nearest limit and the material still loads: 0 or -5
    // becomes 1, anything above 2^40 becomes 2^40. Code that multiplies or divides by it can count
    // on at least 1.
    material.purchaseFactor = std::clamp(reader.integer("purchaseFactor"), qint64(1), kMaxPurchaseFactor);
    material.onHand = reader.integer("onHand");
    material.minQty = reader.integer("minQty");
    material.level = stockLevelOf(reader.text("level", QString()));
    // Kept optional so that a material without a price stays distinct from one that costs 0.
    material.unitCostMicro = reader.optionalInteger("unitCostMicro");
    material.valueMinor = reader.optionalInteger("valueMinor");
    material.barcode = reader.optionalText("barcode");
    material.supplierId = reader.optionalText("supplierId");
    return material;
}

} // namespace velmora
