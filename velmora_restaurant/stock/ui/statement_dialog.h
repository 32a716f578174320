#pragma once

#include "velmora_foundation/core/tasks/latest_load.h"
#include "velmora_restaurant/stock/domain/supplier_statement.h"
#include "velmora_restaurant/stock/ui/ledger_dialog.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class StockController;

// One supplier's account: what is owed, the open invoices with their due dates and amounts, and
// every invoice and payment with the balance after it. An invoice opens its detail; "Record
// payment" pays the supplier while something is owed. It loads when it opens, and again after a
// payment or an invoice's detail closes; what it shows stays while it reloads.
class StatementDialog : public LedgerDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(StatementDialog)

public:
    static constexpr const char* testKey = "statement";

    StatementDialog(StockController& controller, QString language, QString supplierId, QString supplierName,
                    QWidget* parent = nullptr);

    const std::optional<SupplierStatement>& statement() const { return m_statement; }

private:
    void load();
    void loaded(std::optional<SupplierStatement> statement);
    void showStatement();
    void addOpenInvoice(QVBoxLayout* column, const OpenInvoice& invoice);
    void addLine(QVBoxLayout* column, const StatementLine& line, int number, bool divided);
    QCoro::Task<> pay();
    QCoro::Task<> openDetail(QString purchaseId);

    QPointer<StockController> m_controller;
    QString m_supplierId;
    QString m_supplierName;
    std::optional<SupplierStatement> m_statement;
    LatestLoad m_loads;
};

// Shows a supplier's statement over `parent` and completes when it closes.
QCoro::Task<> showStatement(QWidget* parent, StockController* controller, QString language, QString supplierId,
                            QString supplierName);

} // namespace velmora
