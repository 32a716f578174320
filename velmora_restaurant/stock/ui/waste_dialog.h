#pragma once

#include "velmora_restaurant/stock/domain/stock_material.h"
#include "velmora_restaurant/stock/ui/stock_form_dialog.h"

class QComboBox;
class QLineEdit;

namespace velmora {

class QtyController;

// "Record waste: <material>": how much was lost, why (expired, damaged, spilled, other) and an
// optional note. No more than was on hand when the dialog opened can be wasted, and at least one
// base unit.
class WasteDialog : public StockFormDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WasteDialog)

public:
    static constexpr const char* testKey = "waste-dialog";
    static const QStringList reasons;

    WasteDialog(StockController& controller, QString language, StockMaterial material, QWidget* parent = nullptr);

protected:
    void save() override;

private:
    StockMaterial m_material;
    QtyController* m_qty{nullptr};
    QComboBox* m_reason{nullptr};
    QLineEdit* m_note{nullptr};
};

} // namespace velmora
