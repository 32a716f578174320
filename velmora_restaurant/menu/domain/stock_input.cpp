/*
 * Turns the text typed into the stock dialogs into checked numbers, or none when it is refused.
 * Both public functions take their range check from quantityFrom and differ in the lower bound
 * they pass.
 */
#include "velmora_restaurant/menu/domain/stock_input.h"

#include "velmora_foundation/core/text/whole_number.h"

namespace velmora::stock_input {

namespace {

// A whole number typed from `from` to maxQuantity; none for anything else.
std::optional<int> quantityFrom(const QString& text, int from)
{
    const std::optional<qint64> value = wholeNumber(text);
    if (!value || *value < from || *value > maxQuantity)
        return std::nullopt;
    // The cast cannot overflow, as the value is at most 1,000,000 by now.
    return int(*value);
}

} // namespace

std::optional<Count> count(const QString& quantityText, const QString& alertText)
{
    const std::optional<int> quantity = quantityFrom(quantityText, 0);
    if (!quantity)
        return std::nullopt;
    Count typed{*quantity, std::nullopt};
    // Blank text means no alert level, but text that is present and wrong refuses the whole count.
    if (!alertText.trimmed().isEmpty()) {
        typed.lowThreshold = quantityFrom(alertText, 0);
        if (!typed.lowThreshold)
            return std::nullopt;
    }
    return typed;
}

std::optional<int> adjustment(const QString& amountText, bool waste, std::optional<int> quantityLeft)
{
    const std::optional<int> amount = quantityFrom(amountText, 1);
    if (!amount)
        return std::nullopt;
    // With 3 left, a waste of 5 is refused and a waste of 3 gives -3.
    if (waste && *amount > quantityLeft.value_or(0))
        return std::nullopt;
    return waste ? -*amount : *amount;
}

} // namespace velmora::stock_input
