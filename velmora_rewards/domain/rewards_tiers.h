#pragma once

#include <QJsonValue>
#include <QString>

namespace velmora {

// The platform's bonus rates by the share of an amount that a reward covers, in basis points
// (2000 = 20 %).
struct RewardsTiers
{
    // The one order amount the bonus is explained with: 1000 DA.
    static constexpr qint64 exampleAmountMinor = 100000;

    qint64 underHalfBp{2000};
    qint64 halfToFullBp{4000};
    qint64 fullBp{10000};

    // An object (each missing rate keeps its default; a rate below 0 or above 1 000 000 bp is held at
    // that end) or null (all defaults); another JSON type throws RewardsReadError.
    static RewardsTiers fromJson(const QJsonValue& json);

    // The bonus of a reward paid on a 1000 DA order: the full rate from the whole amount up, the
    // half-to-full rate from half of it, else the under-half rate; the remainder of the division
    // is dropped. Nothing for no reward; a bonus beyond the range of qint64 is held at its end.
    qint64 bonus(qint64 rewardMinor) const;

    // A rate as a percent without the sign: "20" for 2000, "12.5" for 1250, "12.3" for 1234.
    static QString percent(qint64 bp);

    friend bool operator==(const RewardsTiers&, const RewardsTiers&) = default;
};

} // namespace velmora
