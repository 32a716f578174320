#pragma once

#include "velmora_restaurant/stock/domain/combo_info.h"
#include "velmora_restaurant/stock/domain/usage_drafts.h"
#include "velmora_restaurant/stock/ui/stock_form_dialog.h"

#include <QList>

class QPushButton;

namespace velmora {

// "Combo components — <combo>": the menu items (and sizes) one combo holds and how many of each,
// so that a combo sale takes their recipes' materials. The platform's suggestions, matched by the
// components' names, fill the rows in one click while there are none. A combo never holds a combo.
// The rows are made from the links as loaded when the dialog opened; the items offered follow the
// controller's recipes.
class ComboLinksDialog : public StockFormDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(ComboLinksDialog)

public:
    static constexpr const char* testKey = "combo-links";

    ComboLinksDialog(StockController& controller, QString language, ComboInfo combo, QWidget* parent = nullptr);

    const QList<ComboDraftRow>& rows() const { return m_rows; }

protected:
    void save() override;

private:
    QList<RecipeItem> choices() const;
    void rebuildRows();
    QWidget* makeRow(int index, const QList<RecipeItem>& choices, QWidget* parent);

    ComboInfo m_combo;
    QList<ComboDraftRow> m_rows;
    QPushButton* m_suggest{nullptr};
    QWidget* m_rowsBox{nullptr};
    QPushButton* m_add{nullptr};
};

// Opens the links of `combo` over `parent` and completes when the dialog closes.
QCoro::Task<> showComboLinks(QWidget* parent, StockController* controller, QString language, ComboInfo combo);

} // namespace velmora
