#pragma once

#include "velmora_restaurant/stock/domain/stock_material.h"

#include <QAbstractButton>
#include <QString>

namespace velmora {

// One material of the materials list, keyed "material-" + its id: its name, level, minimum and
// (when the user may see costs) its cost per kilogram, litre or piece on the start side; the
// quantity on hand in the level's colour (keyed "material-qty-" + id) and the stock's value on the
// end side. A click anywhere opens it.
class MaterialRow : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY(MaterialRow)

public:
    static constexpr int minHeight = 56;

    MaterialRow(const StockMaterial& material, bool canCost, const QString& language, QWidget* parent = nullptr);

    const QString& materialId() const { return m_id; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_id;
};

} // namespace velmora
