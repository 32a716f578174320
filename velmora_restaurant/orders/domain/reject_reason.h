#pragma once

#include "velmora_foundation/core/json/coded_choice.h"

#include <array>

namespace velmora {

// Why the restaurant refuses an order; travels as its code.
enum class RejectReason { closed, outOfStock, busy, other };

// Every reason and its code, in the order the reject dialog offers them.
inline constexpr std::array<CodedChoice<RejectReason>, 4> kRejectReasons{{{RejectReason::closed, u"CLOSED"},
                                                                          {RejectReason::outOfStock, u"OUT_OF_STOCK"},
                                                                          {RejectReason::busy, u"BUSY"},
                                                                          {RejectReason::other, u"OTHER"}}};
template <> inline constexpr std::span<const CodedChoice<RejectReason>> kChoicesOf<RejectReason>{kRejectReasons};

} // namespace velmora
