#include "velmora_rewards/domain/rewards_tiers.h"

#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_foundation/core/json/json_record_reader.h"

#include <QJsonObject>

namespace velmora {

RewardsTiers RewardsTiers::fromJson(const QJsonValue& json)
{
    RewardsTiers tiers;
    if (JsonRecordReader::isAbsent(json))
        return tiers;
    if (!json.isObject())
        throw JsonReadError("rewards member \"tiers\" is not an object");
    const JsonRecordReader in(json.toObject(), QStringLiteral("rewards tiers"));
    tiers.underHalfBp = in.boundedInteger("underHalfBp", tiers.underHalfBp);
    tiers.halfToFullBp = in.boundedInteger("halfToFullBp", tiers.halfToFullBp);
    tiers.fullBp = in.boundedInteger("fullBp", tiers.fullBp);
    return tiers;
}

qint64 RewardsTiers::bonus(qint64 rewardMinor) const
{
    if (rewardMinor <= 0)
        return 0;
    qint64 rate = underHalfBp;
    if (rewardMinor >= exampleAmountMinor)
        rate = fullBp;
    else if (2 * rewardMinor >= exampleAmountMinor)
        rate = halfToFullBp;
    return rewardMinor * rate / 10000;
}

QString RewardsTiers::percent(qint64 bp)
{
    if (bp % 100 == 0)
        return QString::number(bp / 100);
    // Tenths of a percent, the half rounded away from zero.
    const qint64 magnitude = bp < 0 ? -bp : bp;
    const qint64 tenths = (magnitude + 5) / 10;
    const QString sign = bp < 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10);
}

} // namespace velmora
