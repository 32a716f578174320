#include "velmora_restaurant/finance/domain/expenses_list.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

ExpensesList ExpensesList::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("expenses"));
    ExpensesList list;
    for (const QJsonObject& item : in.objects("items"))
        list.items.append(Expense::fromJson(item));
    list.totalInRangeMinor = in.integer("totalInRangeMinor");
    return list;
}

} // namespace velmora
