#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// One recent purchase invoice, as the purchases list shows it.
struct PurchaseRow
{
    QString id;
    // Year-month-day, as the server sends it.
    QString date;
    qint64 totalMinor{0};
    // The number of lines of the invoice.
    qint64 lines{0};
    std::optional<QString> supplierName;
    std::optional<QString> invoiceNo;
    // Paid when the invoice was recorded; none: paid in full.
    std::optional<qint64> paidMinor;

    // "dueDate" and "supplierId" must be texts or null; they are not kept.
    static PurchaseRow fromJson(const QJsonObject& json);

    bool operator==(const PurchaseRow&) const = default;
};

} // namespace velmora
