#pragma once

#include "velmora_restaurant/menu/ui/stock_dialog.h"

class QLineEdit;

namespace velmora {

// "item: Restock" or "item: Waste": an amount added to or taken from what is left, checked before
// it is sent (a whole number from 1 to 1,000,000, and no more than is left for a waste).
class StockAdjustDialog : public StockDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(StockAdjustDialog)

public:
    static constexpr const char* testKey = "stock-adjust-dialog";

    StockAdjustDialog(StockItem item, InventoryController& controller, QString language, bool waste,
                      QWidget* parent = nullptr);

    bool isWaste() const { return m_waste; }

private:
    void save();

    bool m_waste;
    QLineEdit* m_amount{nullptr};
};

} // namespace velmora
