#pragma once

#include "velmora_foundation/core/json/coded_choice.h"

#include <array>

namespace velmora {

// Why units are removed from an order line; travels as its code.
enum class AdjustReason { outOfStock, unavailable, other };

// Every reason and its code, in the order the adjust dialog offers them.
inline constexpr std::array<CodedChoice<AdjustReason>, 3> kAdjustReasons{{{AdjustReason::outOfStock, u"OUT_OF_STOCK"},
                                                                          {AdjustReason::unavailable, u"UNAVAILABLE"},
                                                                          {AdjustReason::other, u"OTHER"}}};
template <> inline constexpr std::span<const CodedChoice<AdjustReason>> kChoicesOf<AdjustReason>{kAdjustReasons};

} // namespace velmora
