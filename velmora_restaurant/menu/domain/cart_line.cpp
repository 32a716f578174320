/*
 * Prices a cart line in minor units, builds the key by which equal lines merge and writes the line
 * as an order body. Prices are for one unit; the quantity enters only the body, not the key.
 */
#include "velmora_restaurant/menu/domain/cart_line.h"

#include "velmora_foundation/core/money/saturated_sum.h"

#include <QJsonArray>
#include <QStringList>

#include <algorithm>

namespace velmora {

qint64 CartLine::listUnitMinor() const
{
    qint64 total = size.priceMinor;
    for (const MenuOption& option : options)
        total = saturatedSum(total, option.priceMinor);
    return total;
}

qint64 CartLine::unitMinor() const
{
    const qint64 list = listUnitMinor();
    // For a list price of 1255 and 10 percent, the discount of 125.5 is cut to 125, which leaves
    // 1130.
    return lessPercent(list, item.discountPercentNow);
}

QString CartLine::signature() const
{
    QStringList ids;
    ids.reserve(options.size());
    for (const MenuOption& option : options)
        ids.append(option.id);
    // Sorting keeps the order of choosing out of the key: b then a gives [a, b] too.
    std::sort(ids.begin(), ids.end());
    return item.id + u'|' + size.id + QStringLiteral("|[") + ids.join(u", ") + QStringLiteral("]|") + note;
}

QJsonObject CartLine::toApi() const
{
    QJsonArray optionIds;
    for (const MenuOption& option : options)
        optionIds.append(option.id);
    QJsonObject body{{QStringLiteral("itemId"), item.id},
                     {QStringLiteral("sizeId"), size.id},
                     {QStringLiteral("optionIds"), optionIds},
                     {QStringLiteral("quantity"), quantity}};
    const QString trimmed = note.trimmed();
    // A note of blanks alone sends no key.
    if (!trimmed.isEmpty())
        body.insert(QStringLiteral("note"), trimmed);
    return body;
}

} // namespace velmora
