/*
 * Reads the materials list with its counts and rights, and finds a material in it by barcode.
 */
#include "velmora_restaurant/stock/domain/stock_material_list.h"

#include "velmora_restaurant/stock/domain/stock_json.h"

namespace velmora {

const StockMaterial* StockMaterialList::byBarcode(const QString& code) const
{
    for (const StockMaterial& material : items) {
        // An empty optional never equals a text, so a material without a barcode is not found even
        // by an empty code. The pointer returned leads into items and holds only while that list
        // is unchanged.
        if (material.barcode == code)
            return &material;
    }
    return nullptr;
}

StockMaterialList StockMaterialList::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("materials")};
    StockMaterialList list;
    list.items = readEach(reader, "items", &StockMaterial::fromJson);
    // The counts are taken as sent, not recounted from items; without a summary they are read from
    // an empty object.
    const JsonRecordReader summary{nestedObject(reader, "summary"), QStringLiteral("materials summary")};
    list.low = summary.integer("low");
    list.out = summary.integer("out");
    list.canCost = exactlyTrue(reader, "canCost");
    list.canManage = exactlyTrue(reader, "canManage");
    list.canOps = exactlyTrue(reader, "canOps");
    return list;
}

} // namespace velmora
