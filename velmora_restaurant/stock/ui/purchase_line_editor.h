#pragma once

#include "velmora_restaurant/stock/domain/purchase_draft.h"
#include "velmora_restaurant/stock/domain/stock_material.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

namespace velmora {

class ChoiceChips;
class MaterialPicker;

// One line of the purchase dialog, numbered `index`: the material, a remove button, the quantity
// and the unit price, and whether the quantity counts purchase units or base units. Every change
// is written back into the line it was given and reported.
class PurchaseLineEditor : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PurchaseLineEditor)

public:
    struct Hooks
    {
        // The line changed (a figure, its material or its unit).
        std::function<void(int index, const PurchaseDraftLine& line)> changed;
        std::function<void(int index)> remove;
    };

    PurchaseLineEditor(int index, PurchaseDraftLine line, const QList<StockMaterial>& materials, bool removable,
                       QString language, Hooks hooks, QWidget* parent = nullptr);

    // The materials were loaded again: the picker and the unit labels follow.
    void setMaterials(const QList<StockMaterial>& materials);
    // The control of one of the line's fields (its material, quantity or price).
    QWidget* field(PurchaseField field) const;

private:
    void relabelUnits();

    int m_index;
    PurchaseDraftLine m_line;
    QList<StockMaterial> m_materials;
    QString m_language;
    Hooks m_hooks;
    MaterialPicker* m_picker{nullptr};
    QToolButton* m_remove{nullptr};
    QLineEdit* m_qty{nullptr};
    QLineEdit* m_price{nullptr};
    ChoiceChips* m_unit{nullptr};
};

} // namespace velmora
