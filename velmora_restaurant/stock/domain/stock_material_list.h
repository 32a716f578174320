#pragma once

#include "velmora_restaurant/stock/domain/stock_material.h"

#include <QJsonObject>
#include <QList>

namespace velmora {

// The materials list with its counts and the user's rights on the stock, as the server decides them.
struct StockMaterialList
{
    QList<StockMaterial> items;
    qint64 low{0};
    qint64 out{0};
    // May see costs and values.
    bool canCost{false};
    // May manage the stock: purchases, reports, combo links, the move of the old stock.
    bool canManage{false};
    // May run stock operations: stocktakes.
    bool canOps{false};

    // The first material whose barcode is exactly `code` (case and blanks count), or nullptr.
    const StockMaterial* byBarcode(const QString& code) const;

    // A flag is granted only by the JSON true. Throws JsonReadError for a non-list "items", a
    // non-object "summary", or a material that cannot be read.
    static StockMaterialList fromJson(const QJsonObject& json);

    bool operator==(const StockMaterialList&) const = default;
};

} // namespace velmora
