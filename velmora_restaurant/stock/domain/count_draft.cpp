/*
 * Turns the typed fields of a stocktake into the lines and note to send; a returned list holds at
 * least one line.
 */
#include "velmora_restaurant/stock/domain/count_draft.h"

#include "velmora_restaurant/stock/domain/stock_quantity.h"

namespace velmora {

std::optional<QList<CountLine>> countLines(const QList<TypedCount>& typed)
{
    QList<CountLine> lines;
    for (const TypedCount& count : typed) {
        if (count.text.trimmed().isEmpty())
            continue;
        const std::optional<qint64> quantity = parseQty(count.text, count.big);
        // One unreadable text refuses the whole stocktake, dropping the lines already gathered, so
        // a partial count is never returned.
        if (!quantity)
            return std::nullopt;
        lines.append(CountLine{count.materialId, *quantity});
    }
    if (lines.isEmpty())
        return std::nullopt;
    return lines;
}

std::optional<QString> countNote(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace velmora
