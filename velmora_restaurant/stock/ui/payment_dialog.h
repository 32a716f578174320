#pragma once

#include "velmora_restaurant/stock/domain/supplier_statement.h"
#include "velmora_restaurant/stock/ui/stock_form_dialog.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QComboBox;
class QLineEdit;

namespace velmora {

// A payment to a supplier: the amount, the day, the invoice it goes to (or the oldest due first,
// as the platform spreads it) and a note. It works on the statement it was given and checks the
// amount against what that statement says is owed: the whole balance, or the chosen invoice's rest.
class PaymentDialog : public StockFormDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(PaymentDialog)

public:
    static constexpr const char* testKey = "payment-dialog";

    // `purchaseId` is chosen at first when the statement holds it among its open invoices.
    PaymentDialog(StockController& controller, QString language, QString supplierId, SupplierStatement statement,
                  std::optional<QString> purchaseId, QWidget* parent = nullptr);

    // The invoice chosen, none for the oldest due first.
    const std::optional<QString>& chosen() const { return m_purchase; }

protected:
    void save() override;

private:
    QString m_supplierId;
    SupplierStatement m_statement;
    std::optional<QString> m_purchase;
    QLineEdit* m_amount{nullptr};
    QLineEdit* m_date{nullptr};
    QComboBox* m_applyTo{nullptr};
    QLineEdit* m_note{nullptr};
};

// Today on the machine's calendar as a date field starts with: "yyyy-MM-dd", the form it takes.
QString todayText();

// Shows the payment dialog over `parent` and completes when it closes, paid or not.
QCoro::Task<> showPaymentDialog(QWidget* parent, StockController* controller, QString language, QString supplierId,
                                SupplierStatement statement, std::optional<QString> purchaseId);

} // namespace velmora
