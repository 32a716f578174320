/*
 * Reads a range's expenses and their total, keeping one entry per id.
 */
#include "velmora_restaurant/finance/domain/expenses_list.h"

#include "velmora_foundation/core/json/first_of_each_id.h"
#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

ExpensesList ExpensesList::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("expenses"));
    ExpensesList list;
    for (const QJsonObject& item : in.objects("items"))
        list.items.append(Expense::fromJson(item));
    // One card per expense, the first the platform gave.
    list.items = firstOfEachId(std::move(list.items), [](const Expense& expense) { return expense.id; });
    // Taken as sent rather than summed from the items, so dropping a repeated id above leaves it
    // unchanged.
    list.totalInRangeMinor = in.integer("totalInRangeMinor");
    return list;
}

} // namespace velmora
