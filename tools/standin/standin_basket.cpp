/*
 * Refills an existing order with dishes that can be ordered now and works out its sums again.
 * orderableOf narrows the menu, and fillFrom then draws a dish, a size and options for each line
 * of the order. All draws come from one generator started with the caller's seed, so adding or
 * moving a draw changes every later one. Amounts are whole minor units throughout.
 */
#include "tools/standin/standin_basket.h"

#include <QJsonArray>
#include <QRandomGenerator>

#include <algorithm>
#include <iterator>
#include <numeric>

namespace velmora::standin {

namespace {

// The chosen options of one group and what they add to the price.
qint64 chooseOptions(QRandomGenerator& dice, const QJsonObject& group, QJsonArray& chosen)
{
    const QJsonArray options = group.value("options").toArray();
    if (options.isEmpty())
        return 0;
    // A missing max allows all options. Both bounds are clamped so that least never exceeds most
    // and bounded gets at least 1: with four options, min 1 and max 2, the draw picks one or two.
    const int most = std::clamp(group.value("max").toInt(int(options.size())), 0, int(options.size()));
    const int least = std::clamp(group.value("min").toInt(), 0, most);
    const int wanted = least + int(dice.bounded(most - least + 1));
    QList<int> order(options.size());
    std::iota(order.begin(), order.end(), 0);
    // Taking the first entries of a shuffled order keeps an option from being chosen twice.
    std::shuffle(order.begin(), order.end(), dice);
    qint64 addedMinor = 0;
    for (int n = 0; n < wanted; ++n) {
        const QJsonObject option = options.at(order.at(n)).toObject();
        chosen.append(option.value("id"));
        addedMinor += option.value("priceMinor").toInteger();
    }
    return addedMinor;
}

} // namespace

bool StandinBasket::orderable(const QJsonObject& item)
{
    // Missing flags count in the dish's favour, but a size is required, because fillFrom takes the
    // price from it.
    return item.value("active").toBool(true) && !item.value("soldOut").toBool() &&
           item.value("availableNow").toBool(true) && !item.value("sizes").toArray().isEmpty();
}

QList<QJsonObject> StandinBasket::orderableOf(const QList<QJsonObject>& menu)
{
    QList<QJsonObject> choices;
    std::copy_if(menu.cbegin(), menu.cend(), std::back_inserter(choices), &StandinBasket::orderable);
    return choices;
}

// Expects choices that passed orderable. The order is a copy, so the caller's own stays as it was;
// the result is empty when there is nothing to choose from.
std::optional<QJsonObject> StandinBasket::fillFrom(QJsonObject order, const QList<QJsonObject>& choices, quint32 seed)
{
    if (choices.isEmpty())
        return std::nullopt;
    QRandomGenerator dice(seed);
    QJsonArray lines;
    qint64 subtotalMinor = 0;
    for (const QJsonValue& value : order.value("lines").toArray()) {
        const QJsonObject before = value.toObject();
        const QJsonObject& item = choices.at(int(dice.bounded(int(choices.size()))));
        const QJsonArray sizes = item.value("sizes").toArray();
        // The second draw may also hit the first size, so with two sizes the first comes up in
        // about 85 of 100 lines.
        const QJsonObject size = sizes.at(dice.bounded(100) < 70 ? 0 : int(dice.bounded(int(sizes.size())))).toObject();
        qint64 unitPriceMinor = size.value("priceMinor").toInteger();
        QJsonArray optionIds;
        for (const QJsonValue& group : item.value("optionGroups").toArray())
            unitPriceMinor += chooseOptions(dice, group.toObject(), optionIds);
        const int quantity = std::max(1, before.value("quantity").toInt(1));
        const int discountPercent = std::clamp(item.value("discountPercentNow").toInt(), 0, 100);
        // Multiplied before dividing, so the fraction is lost only once: 35050 at 15 percent off
        // gives 29792.
        const qint64 totalMinor = unitPriceMinor * quantity * (100 - discountPercent) / 100;
        QJsonObject line{{"lineId", before.value("lineId")}, {"itemId", item.value("id")}, {"name", item.value("name")},
                         {"sizeId", size.value("id")},       {"optionIds", optionIds},     {"quantity", quantity},
                         {"unitPriceMinor", unitPriceMinor}, {"totalMinor", totalMinor}};
        if (discountPercent > 0)
            line.insert("discountPercent", discountPercent);
        if (before.contains("note"))
            line.insert("note", before.value("note"));
        lines.append(line);
        subtotalMinor += totalMinor;
    }
    const qint64 totalMinor = subtotalMinor + order.value("deliveryFeeMinor").toInteger();
    order.insert("lines", lines);
    order.insert("subtotalMinor", subtotalMinor);
    order.insert("totalMinor", totalMinor);
    // A wallet order has nothing left to pay; otherwise a total of 220000 with a deposit of 50000
    // leaves 170000.
    order.insert("payableMinor", order.value("paymentMethod").toString() == u"WALLET"
                                     ? 0
                                     : totalMinor - order.value("depositCreditMinor").toInteger());
    // What was taken off earlier belonged to the lines made before.
    order.insert("removedMinor", 0);
    return order;
}

} // namespace velmora::standin
