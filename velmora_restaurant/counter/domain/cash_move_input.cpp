/*
 * Turns the text typed for a cash movement into a value, or into nothing when the amount or the
 * trimmed reason fails its check; the kind is passed through unchecked.
 */
#include "velmora_restaurant/counter/domain/cash_move_input.h"

#include "velmora_foundation/core/money/money.h"

namespace velmora {

std::optional<CashMoveInput> CashMoveInput::read(const QString& kind, const QString& amountText,
                                                 const QString& reasonText)
{
    const std::optional<qint64> amount = parseDinarToMinor(amountText);
    const QString reason = reasonText.trimmed();
    if (!amount || *amount < 1 || reason.size() < 2)
        return std::nullopt;
    return CashMoveInput{kind, *amount, reason};
}

} // namespace velmora
