/*
 * Writes a discount as the JSON object an order body carries; a set percent decides the form, and
 * an amount that is not set is written as 0.
 */
#include "velmora_restaurant/counter/domain/discount_draft.h"

namespace velmora {

QJsonObject DiscountDraft::toJson() const
{
    if (percent)
        return {{QStringLiteral("kind"), QStringLiteral("PERCENT")},
                {QStringLiteral("percent"), *percent},
                {QStringLiteral("reason"), reason}};
    return {{QStringLiteral("kind"), QStringLiteral("AMOUNT")},
            {QStringLiteral("amountMinor"), amountMinor.value_or(0)},
            {QStringLiteral("reason"), reason}};
}

} // namespace velmora
