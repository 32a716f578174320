/*
 * Carries a discount between the cart's draft and the text typed in the dialog, then back into a
 * draft or an error key. The limit warning and the final check read the typed value through one
 * helper, so both judge the same number. The removal marker is a draft that confirm cannot give,
 * because confirm refuses percents below 1 and short reasons.
 */
#include "velmora_restaurant/counter/domain/discount_input.h"

#include "velmora_foundation/core/money/money.h"

namespace velmora {

namespace {

// The typed value in minor units (amount) or percent; none when it does not read.
std::optional<qint64> readValue(DiscountInput::Kind kind, const QString& value)
{
    if (kind == DiscountInput::Kind::amount)
        return parseDinarToMinor(value);
    bool ok = false;
    const qint64 percent = value.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(percent) : std::nullopt;
}

} // namespace

DiscountInput DiscountInput::from(const std::optional<DiscountDraft>& current)
{
    DiscountInput input;
    if (!current)
        return input;
    input.reason = current->reason;
    if (current->isPercent()) {
        input.value = QString::number(*current->percent);
    } else if (current->amountMinor) {
        input.kind = Kind::amount;
        input.value = dinarInputText(*current->amountMinor);
    }
    return input;
}

bool DiscountInput::overCashierLimit(qint64 maxPercent, qint64 maxAmountMinor) const
{
    const std::optional<qint64> typed = readValue(kind, value);
    if (!typed || *typed < 1)
        return false;
    // The limit itself is still allowed: with a maximum of 10 percent, 10 gives no warning and 11
    // does.
    if (kind == Kind::percent)
        return *typed > maxPercent;
    return maxAmountMinor < 1 || *typed > maxAmountMinor;
}

DiscountInput::Outcome DiscountInput::confirm(qint64 linesTotalMinor) const
{
    const QString trimmedReason = reason.trimmed();
    if (trimmedReason.size() < kMinReasonLength)
        return {std::nullopt, QStringLiteral("reason_hint")};
    const std::optional<qint64> typed = readValue(kind, value);
    if (kind == Kind::percent) {
        if (!typed || *typed < 1 || *typed > 99)
            return {std::nullopt, QStringLiteral("err_invalid")};
        return {DiscountDraft::ofPercent(*typed, trimmedReason), {}};
    }
    if (!typed || *typed < 1)
        return {std::nullopt, QStringLiteral("err_invalid")};
    // The amount has to stay strictly below the total: on lines worth 1000 minor units, 999 is
    // accepted and 1000 is refused.
    if (*typed >= linesTotalMinor)
        return {std::nullopt, QStringLiteral("discount_too_large")};
    return {DiscountDraft::ofAmount(*typed, trimmedReason), {}};
}

DiscountDraft discountRemovalMarker()
{
    return DiscountDraft::ofPercent(0, QString());
}

bool isDiscountRemoval(const DiscountDraft& draft)
{
    return draft == discountRemovalMarker();
}

} // namespace velmora
