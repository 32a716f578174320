#pragma once

#include "velmora_restaurant/stock/domain/stock_material.h"

#include <QAbstractButton>
#include <QFont>
#include <QString>

namespace velmora {

// One material of the materials list, keyed "material-" + its id: its name, level, minimum and
// (when the user may see costs) its cost per kilogram, litre or piece on the start side; the
// quantity on hand in the level's colour and the stock's value on the end side. A click anywhere
// opens it. The row paints all of it itself: a kitchen's list runs to thousands of rows, and a
// widget for each text would make the list slow to open and to search.
class MaterialRow : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY(MaterialRow)

public:
    static constexpr int minHeight = 56;

    MaterialRow(const StockMaterial& material, bool canCost, const QString& language, QWidget* parent = nullptr);

    const QString& materialId() const { return m_material.id; }
    // What the row was built from: a row whose material, rights and language are unchanged is kept.
    const StockMaterial& material() const { return m_material; }
    bool canCost() const { return m_canCost; }
    const QString& language() const { return m_language; }
    // A line above the row, parting it from the one before.
    void setDivided(bool divided);

    // The texts the row shows; empty when it shows none.
    const QString& quantityText() const { return m_quantity; }
    const QString& minimumText() const { return m_minimum; }
    const QString& costText() const { return m_cost; }
    const QString& valueText() const { return m_value; }
    // Whether the cost reads "Unknown price".
    bool costUnknown() const { return m_costUnknown; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StockMaterial m_material;
    bool m_canCost;
    QString m_language;
    bool m_divided{false};
    QString m_quantity;
    QString m_minimum;
    QString m_cost;
    bool m_costUnknown{false};
    QString m_value;
    QFont m_nameFont;
    QFont m_smallFont;
    QFont m_quantityFont;
};

} // namespace velmora
