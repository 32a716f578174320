/*
 * Turns one expense of the platform's answer into an Expense, with fallbacks for the fields the
 * answer leaves out.
 */
#include "velmora_restaurant/finance/domain/expense.h"

#include "velmora_restaurant/finance/domain/report_reading.h"

namespace velmora {

Expense Expense::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("expense"));
    Expense expense;
    expense.id = in.text("id", {});
    // This fallback and the one for recurrence match the member initializers in the header, so a
    // sparse answer agrees with a default Expense; change them together.
    expense.category = in.text("category", QStringLiteral("OTHER"));
    expense.amountMinor = in.integer("amountMinor");
    expense.spentOn = in.text("spentOn", {});
    expense.recurrence = in.text("recurrence", QStringLiteral("NONE"));
    expense.recurrenceUntil = in.optionalText("recurrenceUntil");
    expense.note = in.optionalText("note");
    expense.hasAttachment = in.isTrue("hasAttachment");
    expense.occurrencesInRange = in.count("occurrencesInRange");
    expense.totalInRangeMinor = in.integer("totalInRangeMinor");
    return expense;
}

} // namespace velmora
