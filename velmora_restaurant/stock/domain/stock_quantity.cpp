/*
 * Converts between whole base units and the text people see or type, in integers throughout.
 * formatQty picks the unit from the size of the quantity, whereas parseQty is told by its caller
 * whether the text is in big units. Both work with a factor of 1000 and three decimals, so a
 * change to one must be matched in the other.
 */
#include "velmora_restaurant/stock/domain/stock_quantity.h"

#include <QRegularExpression>

namespace velmora {

bool hasBigUnit(QStringView unit)
{
    return unit == u"g" || unit == u"ml";
}

QString bigUnitOf(QStringView unit)
{
    if (unit == u"g")
        return QStringLiteral("kg");
    if (unit == u"ml")
        return QStringLiteral("l");
    return unit.toString();
}

QtyDisplay formatQty(qint64 quantity, QStringView unit)
{
    // The magnitude in an unsigned integer: the most negative quantity has no positive twin.
    const quint64 magnitude = quantity < 0 ? quint64(0) - quint64(quantity) : quint64(quantity);
    if (!hasBigUnit(unit) || magnitude < 1000)
        return {QString::number(quantity), unit.toString()};
    // Padding to three digits keeps the place value: 1005 leaves "005" and shows "1,005", not
    // "1,5". Trimming the zeros then turns 1500 into "1,5" and 2000 into "2" without a comma.
    QString rest = QStringLiteral("%1").arg(magnitude % 1000, 3, 10, QLatin1Char('0'));
    while (rest.endsWith(QLatin1Char('0')))
        rest.chop(1);
    QString number = QString::number(magnitude / 1000);
    if (!rest.isEmpty())
        number += QLatin1Char(',') + rest;
    // The digits came from the magnitude, so the sign is put back here: -1500 shows "-1,5".
    if (quantity < 0)
        number.prepend(QLatin1Char('-'));
    return {number, bigUnitOf(unit)};
}

std::optional<qint64> parseQty(QStringView text, bool big)
{
    // ASCII digits only: other scripts' digits are not read as numbers here.
    static const QRegularExpression pattern{QStringLiteral("^([0-9]{1,12})(?:\\.([0-9]{1,3}))?$")};
    // With one separator left, the pattern needs a single form; "1,000.5" becomes "1.000.5" and is
    // refused, so grouped digits are not accepted.
    const QString typed = text.trimmed().toString().replace(QLatin1Char(','), QLatin1Char('.'));
    const QRegularExpressionMatch match = pattern.match(typed);
    if (!match.hasMatch())
        return std::nullopt;
    const QString decimals = match.captured(2);
    if (!decimals.isEmpty() && !big)
        return std::nullopt;
    // Twelve digits times 1000 stay far inside 64 bits.
    qint64 value = match.captured(1).toLongLong();
    // Decimals are padded on the right to thousandths: "1,5" gives 1000 + 500 = 1500, and "2"
    // gives 2000 + 0.
    if (big)
        value = value * 1000 + decimals.leftJustified(3, QLatin1Char('0')).toLongLong();
    // Checked after scaling, so the limit is in base units: "1000000" in kilograms is just
    // accepted, "1000000,001" is not.
    if (value > kMaxTypedQty)
        return std::nullopt;
    return value;
}

} // namespace velmora
