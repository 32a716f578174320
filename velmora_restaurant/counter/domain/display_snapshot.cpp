/*
 * Builds what the customer display shows, either from the cart or after a payment, and writes it
 * as a JSON object or as text with a fixed key order. Both builders start from the default
 * snapshot, so fields they leave alone keep their idle values. The two writers name the same keys
 * separately, so a new field has to be added to both to keep them in step.
 */
#include "velmora_restaurant/counter/domain/display_snapshot.h"

#include "velmora_restaurant/counter/domain/cart.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace velmora {

DisplaySnapshot DisplaySnapshot::ofCart(const Cart& cart, const QString& restaurant, const QString& lang)
{
    DisplaySnapshot snapshot;
    snapshot.restaurant = restaurant;
    snapshot.lang = lang;
    // The stage is still idle here, but the restaurant and the language are already set, so the
    // welcome keeps them.
    if (cart.isEmpty())
        return snapshot;
    snapshot.stage = DisplayStage::cart;
    // Each line shows its price before the cart's own discount, which appears separately below: a
    // unit of 250 taken three times shows 750.
    for (const CartLine& line : cart.lines)
        snapshot.lines.append(DisplayLine{line.item.nameIn(lang), line.quantity, line.unitMinor() * line.quantity});
    snapshot.discountMinor = cart.discountMinor();
    snapshot.totalMinor = cart.totalMinor();
    return snapshot;
}

DisplaySnapshot DisplaySnapshot::paid(const QString& restaurant, const QString& lang, qint64 changeMinor)
{
    DisplaySnapshot snapshot;
    snapshot.stage = DisplayStage::paid;
    snapshot.restaurant = restaurant;
    snapshot.lang = lang;
    snapshot.changeMinor = changeMinor;
    return snapshot;
}

QJsonObject DisplaySnapshot::toJson() const
{
    QJsonArray shown;
    for (const DisplayLine& line : lines)
        shown.append(line.toJson());
    return QJsonObject{{QStringLiteral("stage"), toCode(stage)},
                       {QStringLiteral("restaurant"), restaurant},
                       {QStringLiteral("lang"), lang},
                       {QStringLiteral("lines"), shown},
                       {QStringLiteral("discountMinor"), discountMinor},
                       {QStringLiteral("totalMinor"), totalMinor},
                       {QStringLiteral("changeMinor"), changeMinor}};
}

namespace {

QString quoted(const QString& text)
{
    // QJsonDocument escapes a lone string only inside an array: take it back out of "[...]".
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // Dropping the first and last byte removes the brackets and leaves the quotes: ["a"] is five
    // bytes, and the three from index 1 are "a" with its quotes.
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

QString DisplaySnapshot::toText() const
{
    // QJsonObject sorts its keys; the published text keeps the order the display reads them in.
    // Built by concatenation: a name may hold "%1" and must reach the display as typed.
    const auto number = [](qint64 value) { return QString::number(value); };
    QStringList shown;
    // Texts go through quoted, which adds their quotes and escapes; numbers are written bare.
    for (const DisplayLine& line : lines)
        shown.append(QStringLiteral("{\"name\":") + quoted(line.name) + QStringLiteral(",\"quantity\":") +
                     number(line.quantity) + QStringLiteral(",\"totalMinor\":") + number(line.totalMinor) +
                     QLatin1Char('}'));
    return QStringLiteral("{\"stage\":") + quoted(toCode(stage)) + QStringLiteral(",\"restaurant\":") +
           quoted(restaurant) + QStringLiteral(",\"lang\":") + quoted(lang) + QStringLiteral(",\"lines\":[") +
           shown.join(QLatin1Char(',')) + QStringLiteral("],\"discountMinor\":") + number(discountMinor) +
           QStringLiteral(",\"totalMinor\":") + number(totalMinor) + QStringLiteral(",\"changeMinor\":") +
           number(changeMinor) + QLatin1Char('}');
}

} // namespace velmora
