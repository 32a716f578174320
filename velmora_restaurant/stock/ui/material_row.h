#pragma once

#include "velmora_restaurant/stock/domain/stock_material.h"

#include <QString>

namespace velmora {

// What one material's row of the materials list shows: its name, level, minimum and (when the user
// may see costs) its cost per kilogram, litre or piece on the start side; the quantity on hand in
// the level's colour and the stock's value on the end side. Made only for the rows in view
// (MaterialsModel); MaterialRowDelegate paints it.
class MaterialRow
{
public:
    static constexpr int minHeight = 56;

    MaterialRow(const StockMaterial& material, bool canCost, const QString& language);

    const QString& materialId() const { return m_material.id; }
    // The key that names the row: "material-" and the material's id.
    QString key() const;
    // What the row was made from: a row whose material, rights and language are unchanged is kept.
    const StockMaterial& material() const { return m_material; }
    bool canCost() const { return m_canCost; }
    const QString& language() const { return m_language; }

    // The texts the row shows; empty when it shows none.
    const QString& quantityText() const { return m_quantity; }
    const QString& minimumText() const { return m_minimum; }
    const QString& costText() const { return m_cost; }
    const QString& valueText() const { return m_value; }
    // Whether the cost reads "Unknown price".
    bool costUnknown() const { return m_costUnknown; }
    // What a screen reader says after the name: the quantity, minimum, cost and value.
    QString description() const;

private:
    StockMaterial m_material;
    bool m_canCost;
    QString m_language;
    QString m_quantity;
    QString m_minimum;
    QString m_cost;
    bool m_costUnknown{false};
    QString m_value;
};

} // namespace velmora
