#pragma once

#include "velmora_restaurant/finance/domain/expense.h"

#include <QJsonObject>
#include <QList>

namespace velmora {

// The expenses of a range, in the order sent, and their total within it.
struct ExpensesList
{
    QList<Expense> items;
    qint64 totalInRangeMinor{0};

    static ExpensesList fromJson(const QJsonObject& json);
    bool operator==(const ExpensesList&) const = default;
};

} // namespace velmora
