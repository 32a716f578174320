#pragma once

#include "velmora_restaurant/stock/domain/stock_material.h"
#include "velmora_restaurant/stock/ui/stock_form_dialog.h"

#include <QList>

namespace velmora {

class MaterialPicker;
class QtyController;
class QtyInput;

// "Produce a batch": which prepared meal was made, how many (whole meals), and which other
// materials went into it and how much of each (in their base unit, or kg and L). Rows left
// untouched are not sent; rows cannot be removed. The platform books the batch.
class ProduceDialog : public StockFormDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(ProduceDialog)

public:
    static constexpr const char* testKey = "produce-dialog";

    ProduceDialog(StockController& controller, QString language, QWidget* parent = nullptr);

protected:
    void save() override;
    void follow() override;

private:
    struct InputRow
    {
        std::optional<QString> materialId;
        QtyController* qty{nullptr};
        QtyInput* input{nullptr};
        MaterialPicker* picker{nullptr};
    };

    QList<StockMaterial> prepared() const;
    QList<StockMaterial> inputs() const;
    void addRow();

    std::optional<QString> m_outId;
    QtyController* m_outQty{nullptr};
    MaterialPicker* m_out{nullptr};
    QList<InputRow> m_rows;
    QWidget* m_rowsBox{nullptr};
};

// Opens the production dialog over `parent` and completes when it closes. Without a prepared
// material it only says to add one first.
QCoro::Task<> showProduceDialog(QWidget* parent, StockController* controller, QString language);

} // namespace velmora
