/*
 * Folds the open lines of all tickets into rows of equal dishes in one pass, then sorts the rows
 * by quantity. Each line gets a text key from its name, size and options in the display language;
 * a hash leads from the key to the row, and a set keeps a ticket's number from being listed twice
 * in it.
 */
#include "velmora_restaurant/kitchen/domain/grouped_item.h"

#include "velmora_foundation/core/money/saturated_sum.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace velmora {

namespace {

// Tries the asked language, then Arabic, then the first entry in the map's key order; without
// names the text is empty.
QString displayName(const LocalizedText& names, QStringView languageCode)
{
    const QMap<QString, QString>& values = names.values();
    if (const auto it = values.constFind(languageCode.toString()); it != values.cend())
        return *it;
    if (const auto it = values.constFind(QStringLiteral("ar")); it != values.cend())
        return *it;
    return values.isEmpty() ? QString() : values.first();
}

} // namespace

QList<GroupedItem> groupSimilar(const QList<KitchenTicket>& tickets, QStringView languageCode)
{
    QList<GroupedItem> rows;
    // Holds positions, not pointers, as appending to the rows may move them in memory.
    QHash<QString, qsizetype> rowOf;
    // The ticket numbers each row lists already: a full kitchen lists thousands in one row.
    QSet<std::pair<qsizetype, qint64>> listed;
    for (const KitchenTicket& ticket : tickets) {
        for (const KitchenLine& line : ticket.lines) {
            // Any status but exactly "DONE" counts as still waiting, unknown ones included.
            if (line.status == u"DONE")
                continue;
            QStringList options;
            for (const LocalizedText& option : line.optionNames)
                options.append(option.pick(languageCode));
            // Sorted, the options "Cheese, Bacon" and "Bacon, Cheese" give the same key.
            std::sort(options.begin(), options.end());
            // A line without a size never merges with one that has a size, whatever its name.
            const QString size =
                line.sizeName ? QLatin1Char('=') + line.sizeName->pick(languageCode) : QStringLiteral("-");
            // For example "Burger|=Large|Bacon,Cheese", or "Burger|-|" without size and options.
            const QString key = displayName(line.names, languageCode) + u'|' + size + u'|' + options.join(u',');
            auto found = rowOf.constFind(key);
            if (found == rowOf.cend()) {
                // The row's index is the list's size before the append below, so the two must stay
                // in this order.
                found = rowOf.insert(key, rows.size());
                rows.append({line.names, line.sizeName, line.optionNames, 0, {}});
            }
            GroupedItem& row = rows[*found];
            row.quantity = saturatedSum(row.quantity, line.quantity);
            // The set grows only for a new pair of row and number, so two lines of one ticket add
            // their quantities but list its number once.
            const qsizetype before = listed.size();
            listed.insert({*found, ticket.number});
            if (listed.size() != before)
                row.ticketNumbers.append(ticket.number);
        }
    }
    // Stable, so that rows of equal quantity stay in first-seen order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const GroupedItem& a, const GroupedItem& b) { return a.quantity > b.quantity; });
    return rows;
}

} // namespace velmora
