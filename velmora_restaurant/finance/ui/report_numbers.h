#pragma once

#include <QString>

#include <optional>

namespace velmora {

// A count inside a sentence or a tile: plain ASCII digits, "-" when negative, no grouping, kept
// left to right (U+2066 ... U+2069) so that Arabic text around it leaves it in order.
QString num(qint64 value);

// A quantity sold, after an item or a category: "×" and the count as one left-to-right piece ("×31"),
// the sign left of the digits in an Arabic line as in a French one, wherever a count is shown so.
QString timesCount(qint64 quantity);

// A rate in basis points as a percent ("12.5%"), kept left to right like num(): in an Arabic
// sentence a bare "66%" is drawn "%66". `none` (unmarked) when there is no rate.
QString percent(std::optional<qint64> basisPoints, const QString& none);

} // namespace velmora
