#pragma once

#include "velmora_restaurant/stock/domain/stock_material.h"
#include "velmora_restaurant/stock/ui/stock_form_dialog.h"

namespace velmora {

class QtyController;
class QtyInput;

// "Count <material>": the quantity counted of one material, sent as a stocktake of that material
// alone. Zero is a count; an empty field is not.
class CountOneDialog : public StockFormDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(CountOneDialog)

public:
    static constexpr const char* testKey = "count-one-dialog";

    CountOneDialog(StockController& controller, QString language, StockMaterial material, QWidget* parent = nullptr);

protected:
    void save() override;

private:
    StockMaterial m_material;
    QtyController* m_counted{nullptr};
    QtyInput* m_countedInput{nullptr};
};

} // namespace velmora
