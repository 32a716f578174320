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
    // What is still owed now, payments made since included, when the platform says it.
    std::optional<qint64> remainingMinor{};

    // What is owed on the invoice now: the platform's remaining amount; without it, the total less
    // what was paid at recording (nothing when that is not said). Never below 0.
    qint64 owedMinor() const;

    // "dueDate" and "supplierId" must be texts or null; they are not kept.
    static PurchaseRow fromJson(const QJsonObject& json);

    bool operator==(const PurchaseRow&) const = default;
};

} // namespace velmora
