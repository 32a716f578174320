/*
 * Reads what is owed to suppliers from JSON: each entry of "suppliers" becomes one
 * PayableSupplier, and repeated ids are then reduced to one.
 */
#include "velmora_restaurant/stock/domain/payables.h"

#include "velmora_foundation/core/json/first_of_each_id.h"
#include "velmora_restaurant/stock/domain/stock_json.h"

namespace velmora {

PayableSupplier PayableSupplier::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("payable supplier")};
    PayableSupplier supplier;
    // Required, not defaulted: the list is reduced by this id, so suppliers sharing an empty one
    // would collapse into a single line.
    supplier.id = reader.requiredText("id");
    supplier.name = reader.text("name", QString());
    supplier.balanceMinor = reader.integer("balanceMinor");
    supplier.overdueMinor = reader.integer("overdueMinor");
    supplier.openCount = reader.integer("openCount");
    supplier.nextDueDate = reader.optionalText("nextDueDate");
    return supplier;
}

Payables Payables::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("payables")};
    Payables payables;
    // One line per supplier, the first the platform gave.
    payables.suppliers = firstOfEachId(readEach(reader, "suppliers", &PayableSupplier::fromJson),
                                       [](const PayableSupplier& supplier) { return supplier.id; });
    // Both sums are taken as sent, not added up from the list, so dropping a repeated supplier
    // does not change them.
    payables.totalMinor = reader.integer("totalMinor");
    payables.overdueMinor = reader.integer("overdueMinor");
    return payables;
}

} // namespace velmora
