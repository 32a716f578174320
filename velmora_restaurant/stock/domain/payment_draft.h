#pragma once

#include "velmora_restaurant/stock/domain/supplier_statement.h"

#include <QString>

#include <optional>
#include <variant>

namespace velmora {

// The largest payment typed: 1 000 000 000 DA.
inline constexpr qint64 kMaxPaymentMinor = 100000000000;

// A payment to a supplier as it is sent: all four members always, none as null.
struct PaymentRequest
{
    qint64 amountMinor{0};
    QString date;
    std::optional<QString> note;
    std::optional<QString> purchaseId;

    bool operator==(const PaymentRequest&) const = default;
};

// The stock text key of the check that failed ("invalid_input", "debt_too_much"), or the payment.
using PaymentCheck = std::variant<QString, PaymentRequest>;

// The most that may be paid: the supplier's whole balance when no invoice is chosen, else what
// that open invoice still owes (0 when the statement does not hold it).
qint64 paymentLimit(const SupplierStatement& statement, const std::optional<QString>& purchaseId);

// The open invoice of the statement with exactly this id, else none: the choice a payment dialog
// starts with.
std::optional<QString> openInvoiceChoice(const SupplierStatement& statement, const std::optional<QString>& purchaseId);

// The checks of Save in their order, on what was typed.
PaymentCheck checkPayment(const SupplierStatement& statement, const std::optional<QString>& purchaseId,
                          const QString& amount, const QString& date, const QString& note);

} // namespace velmora
