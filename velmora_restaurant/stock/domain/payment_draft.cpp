/*
 * Checks a typed supplier payment against the supplier's statement and builds the request to send.
 * The amount is tested first, then its limit, then the date, and the first failure is returned as
 * a text key.
 */
#include "velmora_restaurant/stock/domain/payment_draft.h"

#include "velmora_foundation/core/money/money.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_restaurant/stock/domain/purchase_draft.h"

namespace velmora {

namespace {

// The result points into `statement`, so it must not outlive it or a change of its open list.
const OpenInvoice* openInvoice(const SupplierStatement& statement, const QString& id)
{
    for (const OpenInvoice& invoice : statement.open) {
        if (invoice.id == id)
            return &invoice;
    }
    return nullptr;
}

} // namespace

qint64 paymentLimit(const SupplierStatement& statement, const std::optional<QString>& purchaseId)
{
    if (!purchaseId)
        return statement.balanceMinor;
    const OpenInvoice* invoice = openInvoice(statement, *purchaseId);
    return invoice ? invoice->remainingMinor : 0;
}

std::optional<QString> openInvoiceChoice(const SupplierStatement& statement, const std::optional<QString>& purchaseId)
{
    if (purchaseId && openInvoice(statement, *purchaseId))
        return purchaseId;
    return std::nullopt;
}

PaymentCheck checkPayment(const SupplierStatement& statement, const std::optional<QString>& purchaseId,
                          const QString& amount, const QString& date, const QString& note)
{
    const std::optional<qint64> minor = parseDinarToMinor(amount, kMaxPaymentMinor);
    if (!minor || *minor < 1)
        return QStringLiteral("invalid_input");
    // An invoice that is no longer open has a limit of 0, so any amount that got past the check
    // above is refused here.
    if (*minor > paymentLimit(statement, purchaseId))
        return QStringLiteral("debt_too_much");
    const std::optional<QString> day = isoDayFromInput(date);
    if (!day)
        return QStringLiteral("invalid_input");
    const QString remark = note.trimmed();
    // A note of blanks only is sent as none.
    return PaymentRequest{*minor, *day, remark.isEmpty() ? std::nullopt : std::optional<QString>(remark), purchaseId};
}

} // namespace velmora
