#pragma once

#include <QString>

#include <optional>

namespace velmora {

// The checks of what the staff type into the stock dialogs, run before anything is sent.
namespace stock_input {

// The largest quantity, alert level or adjustment the platform keeps.
inline constexpr int maxQuantity = 1'000'000;

// A count typed into the stock edit dialog: the quantity left and the optional alert level.
struct Count
{
    int quantity{0};
    std::optional<int> lowThreshold;

    bool operator==(const Count&) const = default;
};

// The quantity must be a whole number from 0 to maxQuantity; the alert text may be empty (no
// alert level) or a whole number in the same range. The alert level is not compared with the
// quantity. None when either is refused.
std::optional<Count> count(const QString& quantityText, const QString& alertText);

// An amount typed into the restock or waste dialog: a whole number from 1 to maxQuantity and, for
// a waste, at most the quantity left (none counts as 0). The signed delta to send (negative for a
// waste), or none when the amount is refused.
std::optional<int> adjustment(const QString& amountText, bool waste, std::optional<int> quantityLeft);

} // namespace stock_input

} // namespace velmora
