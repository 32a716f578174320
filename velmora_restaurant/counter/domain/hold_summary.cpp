#include "velmora_restaurant/counter/domain/hold_summary.h"

#include "velmora_restaurant/counter/domain/pos_json.h"

#include <QJsonArray>
#include <QJsonValue>

namespace velmora {

HoldSummary HoldSummary::of(const QJsonObject& hold)
{
    const QJsonValue lines = hold.value(QStringLiteral("cart")).toObject().value(QStringLiteral("lines"));
    return HoldSummary{pos_json::textForm(hold.value(QStringLiteral("id"))),
                       pos_json::textForm(hold.value(QStringLiteral("label"))),
                       lines.isArray() ? int(lines.toArray().size()) : 0};
}

} // namespace velmora
