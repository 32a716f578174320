#pragma once

#include <QtGlobal>

#include <limits>

namespace velmora {

// a + b, held inside the range of qint64: figures read from the platform go up to its ends, and a
// sum that wraps around would show a huge figure with the wrong sign.
constexpr qint64 saturatedSum(qint64 a, qint64 b)
{
    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    if (b > 0 && a > highest - b)
        return highest;
    if (b < 0 && a < lowest - b)
        return lowest;
    return a + b;
}

namespace saturated_detail {

constexpr qint64 held(__int128 value)
{
    if (value > std::numeric_limits<qint64>::max())
        return std::numeric_limits<qint64>::max();
    if (value < std::numeric_limits<qint64>::min())
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

} // namespace saturated_detail

// a × b, held inside the range of qint64 like saturatedSum().
constexpr qint64 saturatedProduct(qint64 a, qint64 b)
{
    return saturated_detail::held(static_cast<__int128>(a) * b);
}

// `percent` % of `amount`, rounded toward zero, held inside the range of qint64: a discount
// worked out on a price the platform sent, however large.
constexpr qint64 percentOf(qint64 amount, qint64 percent)
{
    return saturated_detail::held(static_cast<__int128>(amount) * percent / 100);
}

// `amount` less `percent` % of it (the part rounded toward zero), held inside the range of qint64.
constexpr qint64 lessPercent(qint64 amount, qint64 percent)
{
    return saturated_detail::held(amount - static_cast<__int128>(amount) * percent / 100);
}

} // namespace velmora
