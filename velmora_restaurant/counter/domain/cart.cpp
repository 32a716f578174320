/*
 * Holds the cart's arithmetic and turns the cart into request bodies. Equal lines are merged as
 * they are added, the discount is worked out from the lines' total, and three JSON forms serve
 * holding a cart, placing an order and adding to one.
 */
#include "velmora_restaurant/counter/domain/cart.h"

#include "velmora_foundation/core/money/saturated_sum.h"

#include <QJsonArray>

#include <algorithm>

namespace velmora {

namespace {

constexpr int maxQuantity = 99;

} // namespace

// Lines with equal signatures become one, and the sum is kept within 1 to 99: 98 plus 5 gives 99.
// A line without a match is appended with its quantity as it came.
void Cart::add(const CartLine& line)
{
    const QString signature = line.signature();
    for (CartLine& existing : lines) {
        if (existing.signature() == signature) {
            // Summed wide: a resumed line holds the platform's quantity, up to the end of int.
            existing.quantity =
                static_cast<int>(std::clamp<qint64>(qint64{existing.quantity} + line.quantity, 1, maxQuantity));
            return;
        }
    }
    lines.append(line);
}

// The type and table label stay as they were.
void Cart::clear()
{
    lines.clear();
    discount.reset();
    note.clear();
    guestName.clear();
    rush = false;
}

// Products and sums saturate, so huge quantities cannot wrap round to a wrong total.
qint64 Cart::linesTotalMinor() const
{
    qint64 total = 0;
    for (const CartLine& line : lines)
        total = saturatedSum(total, saturatedProduct(line.unitMinor(), line.quantity));
    return total;
}

qint64 Cart::discountMinor() const
{
    const qint64 lineTotal = linesTotalMinor();
    if (!discount || lineTotal <= 0)
        return 0;
    const qint64 off = discount->percent ? percentOf(lineTotal, *discount->percent) : discount->amountMinor.value_or(0);
    // A discount leaves at least one minor unit to pay: 700 off a total of 500 becomes 499.
    return off >= lineTotal ? lineTotal - 1 : off;
}

qint64 Cart::count() const
{
    qint64 total = 0;
    for (const CartLine& line : lines)
        total += line.quantity;
    return total;
}

QJsonArray Cart::linesJson() const
{
    QJsonArray array;
    for (const CartLine& line : lines)
        array.append(line.toApi());
    return array;
}

// Names travel with each line here, unlike in an order. The discount is not part of the held form.
QJsonObject Cart::toHoldJson() const
{
    QJsonArray held;
    for (const CartLine& line : lines) {
        QJsonObject body = line.toApi();
        body.insert(QStringLiteral("name"), line.item.name.toJson());
        body.insert(QStringLiteral("sizeName"), line.size.name.toJson());
        QJsonArray optionNames;
        for (const MenuOption& option : line.options)
            optionNames.append(option.name.toJson());
        body.insert(QStringLiteral("optionNames"), optionNames);
        held.append(body);
    }
    return {{QStringLiteral("type"), type},           {QStringLiteral("tableLabel"), tableLabel},
            {QStringLiteral("guestName"), guestName}, {QStringLiteral("note"), note},
            {QStringLiteral("rush"), rush},           {QStringLiteral("lines"), held}};
}

// Optional fields are left out when empty or unset, and the table label goes along only for type
// "TABLE".
QJsonObject Cart::toOrderJson(const QString& opKey, const std::optional<QString>& managerPin) const
{
    QJsonObject body{{QStringLiteral("opKey"), opKey}, {QStringLiteral("type"), type}};
    if (type == u"TABLE")
        body.insert(QStringLiteral("tableLabel"), tableLabel);
    if (!guestName.isEmpty())
        body.insert(QStringLiteral("guestName"), guestName);
    if (!note.isEmpty())
        body.insert(QStringLiteral("note"), note);
    if (rush)
        body.insert(QStringLiteral("rush"), true);
    body.insert(QStringLiteral("lines"), linesJson());
    if (discount)
        body.insert(QStringLiteral("discount"), discount->toJson());
    if (managerPin)
        body.insert(QStringLiteral("managerPin"), *managerPin);
    return body;
}

// Carries only the key and the lines; note, guest name, rush and discount are not sent with an
// addition.
QJsonObject Cart::toAdditionJson(const QString& opKey) const
{
    return {{QStringLiteral("opKey"), opKey}, {QStringLiteral("lines"), linesJson()}};
}

} // namespace velmora
