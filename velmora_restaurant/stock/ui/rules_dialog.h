#pragma once

#include "velmora_restaurant/stock/domain/stock_material.h"
#include "velmora_restaurant/stock/domain/usage_drafts.h"
#include "velmora_restaurant/stock/ui/stock_form_dialog.h"

#include <QList>

class QPushButton;

namespace velmora {

// "Consumption rules: <material>": how much of a consumable each order of a type takes, once per
// order and for each meal; at most one rule per order type, a specific type overriding "all types".
// The rows are made from the rules loaded just before the dialog opened. A rule of a type this
// program does not know keeps its code, shown as it came, and is sent back unchanged.
class RulesDialog : public StockFormDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(RulesDialog)

public:
    static constexpr const char* testKey = "rules-dialog";
    static constexpr int maxRows = 4;

    RulesDialog(StockController& controller, QString language, StockMaterial material, QWidget* parent = nullptr);

    const QList<RuleDraft>& rows() const { return m_rows; }

protected:
    void save() override;

private:
    void rebuildRows();
    QWidget* makeRow(int index, QWidget* parent);

    StockMaterial m_material;
    QList<RuleDraft> m_rows;
    QWidget* m_rowsBox{nullptr};
    QPushButton* m_add{nullptr};
};

// Reloads the recipes and rules, then, while `parent` is still shown, opens the rules of
// `material` over it; completes when the dialog closes (or when it does not open).
QCoro::Task<> showRulesDialog(QWidget* parent, StockController* controller, QString language, StockMaterial material);

} // namespace velmora
