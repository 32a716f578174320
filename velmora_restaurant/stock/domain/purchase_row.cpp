/*
 * Reads one line of the purchases list from JSON and works out what is still owed on it.
 */
#include "velmora_restaurant/stock/domain/purchase_row.h"

#include "velmora_foundation/core/json/json_record_reader.h"

#include <algorithm>

namespace velmora {

PurchaseRow PurchaseRow::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("purchase")};
    PurchaseRow row;
    row.id = reader.requiredText("id");
    row.date = reader.text("date", QString());
    row.totalMinor = reader.integer("totalMinor");
    row.lines = reader.integer("lines");
    row.supplierName = reader.optionalText("supplierName");
    row.invoiceNo = reader.optionalText("invoiceNo");
    row.paidMinor = reader.optionalInteger("paidMinor");
    row.remainingMinor = reader.optionalInteger("remainingMinor");
    reader.checkText("dueDate");
    reader.checkText("supplierId");
    return row;
}

qint64 PurchaseRow::owedMinor() const
{
    // With a total of 5000 and 3000 paid, 2000 is owed; with no paid amount, the total is
    // subtracted from itself, giving 0.
    const qint64 owed = remainingMinor ? *remainingMinor : totalMinor - paidMinor.value_or(totalMinor);
    // Paid above the total would otherwise give a negative debt.
    return std::max<qint64>(owed, 0);
}

} // namespace velmora
