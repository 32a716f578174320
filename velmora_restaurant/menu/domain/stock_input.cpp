#include "velmora_restaurant/menu/domain/stock_input.h"

namespace velmora::stock_input {

std::optional<int> wholeNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Decimal digits only, after one optional sign: toInt() alone would also take blanks inside.
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        const bool sign = i == 0 && (c == u'-' || c == u'+') && trimmed.size() > 1;
        if (!sign && (c < u'0' || c > u'9'))
            return std::nullopt;
    }
    bool ok = false;
    const int value = trimmed.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

namespace {

bool inRange(int value, int from)
{
    return value >= from && value <= maxQuantity;
}

} // namespace

std::optional<Count> count(const QString& quantityText, const QString& alertText)
{
    const std::optional<int> quantity = wholeNumber(quantityText);
    if (!quantity || !inRange(*quantity, 0))
        return std::nullopt;
    Count typed{*quantity, std::nullopt};
    if (!alertText.trimmed().isEmpty()) {
        typed.lowThreshold = wholeNumber(alertText);
        if (!typed.lowThreshold || !inRange(*typed.lowThreshold, 0))
            return std::nullopt;
    }
    return typed;
}

std::optional<int> adjustment(const QString& amountText, bool waste, std::optional<int> quantityLeft)
{
    const std::optional<int> amount = wholeNumber(amountText);
    if (!amount || !inRange(*amount, 1))
        return std::nullopt;
    if (waste && *amount > quantityLeft.value_or(0))
        return std::nullopt;
    return waste ? -*amount : *amount;
}

} // namespace velmora::stock_input
