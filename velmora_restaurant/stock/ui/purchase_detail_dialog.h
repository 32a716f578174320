#pragma once

#include "velmora_foundation/core/tasks/latest_load.h"
#include "velmora_restaurant/stock/domain/purchase_detail.h"
#include "velmora_restaurant/stock/ui/ledger_dialog.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class StockController;

// One purchase invoice as the platform keeps it: supplier, date and due date, its total, paid and
// remaining amounts, each material line as it was entered with the cost per unit it gives, the sum
// of the lines and the payments made. While a debt remains and the invoice has a supplier, it can
// be paid from here. Loads when it opens and again after a payment dialog it opened closes.
class PurchaseDetailDialog : public LedgerDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(PurchaseDetailDialog)

public:
    static constexpr const char* testKey = "purchase-detail";

    PurchaseDetailDialog(StockController& controller, QString language, QString purchaseId, QWidget* parent = nullptr);

    const std::optional<PurchaseDetail>& detail() const { return m_detail; }

private:
    void load();
    void loaded(std::optional<PurchaseDetail> detail);
    void showDetail();
    QCoro::Task<> pay();

    QPointer<StockController> m_controller;
    QString m_purchaseId;
    std::optional<PurchaseDetail> m_detail;
    LatestLoad m_loads;
};

// A line's quantity as it was entered: purchase units by their name, else the base quantity.
QString enteredQtyText(const QString& language, const PurchaseDetailLine& line);

// Shows a purchase's detail over `parent` and completes when it closes.
QCoro::Task<> showPurchaseDetail(QWidget* parent, StockController* controller, QString language, QString purchaseId);

} // namespace velmora
