#pragma once

#include "velmora_restaurant/stock/ui/stock_form_dialog.h"

#include <QString>

#include <qcoro/qcorotask.h>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace velmora {

// "Inventory settings": whether menu items stop by themselves when an essential material runs out,
// how costs are reckoned, and the two horizons of the suggested order. It starts from the
// controller's settings as they are when it opens (the defaults before the first load) and keeps
// its own copy; only users the platform lets manage the stock can change them, and Save sends what
// is shown either way.
class StockSettingsDialog : public StockFormDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(StockSettingsDialog)

public:
    static constexpr const char* testKey = "stock-settings-dialog";
    static constexpr int maxCoverDays = 60;
    static constexpr int maxLeadDays = 30;

    StockSettingsDialog(StockController& controller, QString language, QWidget* parent = nullptr);

protected:
    void save() override;

private:
    QCheckBox* m_auto{nullptr};
    QButtonGroup* m_methods{nullptr};
    QRadioButton* m_average{nullptr};
    QRadioButton* m_last{nullptr};
    QLineEdit* m_cover{nullptr};
    QLineEdit* m_lead{nullptr};
    // The cost method as loaded, kept when it is neither of the two offered.
    QString m_method;
};

// Shows the settings over `parent` until they are saved or dismissed.
QCoro::Task<> showStockSettings(QWidget* parent, StockController* controller, QString language);

} // namespace velmora
