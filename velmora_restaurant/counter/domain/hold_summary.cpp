#include "velmora_restaurant/counter/domain/hold_summary.h"

#include <QJsonArray>
#include <QJsonValue>

namespace velmora {

namespace {

QString textOf(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toInteger(qint64(value.toDouble())));
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

} // namespace

HoldSummary HoldSummary::of(const QJsonObject& hold)
{
    const QJsonValue lines = hold.value(QStringLiteral("cart")).toObject().value(QStringLiteral("lines"));
    return HoldSummary{textOf(hold.value(QStringLiteral("id"))), textOf(hold.value(QStringLiteral("label"))),
                       lines.isArray() ? int(lines.toArray().size()) : 0};
}

} // namespace velmora
