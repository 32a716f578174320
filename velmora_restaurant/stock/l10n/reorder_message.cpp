/*
 * Turns one supplier's group of the reorder plan into plain text to send. reorderMessage builds
 * the heading and asks reorderLineQty for the amount on each line, then strips the direction marks
 * that the amounts carry for display. Only the heading and the unit labels are looked up by
 * language; supplier, material and purchase unit names go in as they are stored.
 */
#include "velmora_restaurant/stock/l10n/reorder_message.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"

#include <QStringList>

namespace velmora {

QString reorderLineQty(const InvStrings& strings, const ReorderLine& line)
{
    // An empty purchase unit name is the sign that the material is ordered in its base unit, so
    // the amount comes from suggestedQtyBase; otherwise suggestedUnits counts whole purchase
    // units. The two fields are on different scales and must not be swapped.
    if (line.purchaseUnit.isEmpty())
        return qtyText(strings, line.suggestedQtyBase, line.unit);
    // Only the number is isolated, so it keeps its place beside a unit name written in either
    // direction.
    return ltrIsolate(QString::number(line.suggestedUnits)) + QLatin1Char(' ') + line.purchaseUnit;
}

QString reorderMessage(const InvStrings& strings, const ReorderGroup& group)
{
    QString head = strings(u"ro_msg_head");
    // A group without a supplier name keeps the bare heading, with no dash after it.
    if (group.supplierName)
        head += QStringLiteral(" — ") + *group.supplierName;
    // The heading is the first entry of the list, so a group with no lines still gives a one-line
    // text.
    QStringList lines{head};
    for (const ReorderLine& line : group.lines)
        lines << QStringLiteral("- ") + line.name + QStringLiteral(": ") + reorderLineQty(strings, line);
    // Pasted into a message or a note, where direction marks are stray characters: plain text.
    return withoutMarks(lines.join(QLatin1Char('\n')));
}

} // namespace velmora
