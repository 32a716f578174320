#include "velmora_rewards/domain/rewards_tiers.h"

#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_foundation/core/json/json_record_reader.h"

#include <QJsonObject>

#include <algorithm>
#include <limits>

namespace velmora {

namespace {

// A rate from 0 to 1 000 000 bp (0 to 10 000 %): anything beyond is no real rate, and is held at the
// nearest end rather than carried into sums that would wrap around.
constexpr qint64 kHighestRateBp = 1000000;

qint64 rateOf(const JsonRecordReader& in, JsonKey key, qint64 fallback)
{
    return std::clamp<qint64>(in.boundedInteger(key, fallback), 0, kHighestRateBp);
}

} // namespace

RewardsTiers RewardsTiers::fromJson(const QJsonValue& json)
{
    RewardsTiers tiers;
    if (JsonRecordReader::isAbsent(json))
        return tiers;
    if (!json.isObject())
        throw JsonReadError("rewards member \"tiers\" is not an object");
    const JsonRecordReader in(json.toObject(), QStringLiteral("rewards tiers"));
    tiers.underHalfBp = rateOf(in, "underHalfBp", tiers.underHalfBp);
    tiers.halfToFullBp = rateOf(in, "halfToFullBp", tiers.halfToFullBp);
    tiers.fullBp = rateOf(in, "fullBp", tiers.fullBp);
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
    // Worked out in 128 bits and held inside qint64: the product of two large figures would wrap.
    const __int128 bonus = static_cast<__int128>(rewardMinor) * rate / 10000;
    return static_cast<qint64>(std::clamp<__int128>(bonus, std::numeric_limits<qint64>::min(),
                                                    std::numeric_limits<qint64>::max()));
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
