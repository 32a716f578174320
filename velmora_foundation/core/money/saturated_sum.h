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

} // namespace velmora
