#pragma once

#include "velmora_restaurant/stock/ui/stock_form_dialog.h"

#include <qcoro/qcorotask.h>

class QLineEdit;

namespace velmora {

// Adds a supplier: a name, and a phone and a note when known.
class SupplierDialog : public StockFormDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(SupplierDialog)

public:
    static constexpr const char* testKey = "supplier-dialog";

    SupplierDialog(StockController& controller, QString language, QWidget* parent = nullptr);

protected:
    void save() override;

private:
    QLineEdit* m_name{nullptr};
    QLineEdit* m_phone{nullptr};
    QLineEdit* m_note{nullptr};
};

QCoro::Task<> showSupplierDialog(QWidget* parent, StockController* controller, QString language);

} // namespace velmora
