#pragma once

#include "velmora_restaurant/menu/ui/stock_dialog.h"

class QLineEdit;
class QPushButton;

namespace velmora {

// "Count: item": the quantity left and the optional alert level of an item, which saving starts
// tracking; "Stop tracking" for an item already tracked. What is typed is checked before anything
// is sent.
class StockEditDialog : public StockDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(StockEditDialog)

public:
    static constexpr const char* testKey = "stock-edit-dialog";

    StockEditDialog(StockItem item, InventoryController& controller, QString language, QWidget* parent = nullptr);

protected:
    void follow() override;

private:
    void save();
    void stopTracking();

    QLineEdit* m_quantity{nullptr};
    QLineEdit* m_alert{nullptr};
    QPushButton* m_stop{nullptr};
};

} // namespace velmora
