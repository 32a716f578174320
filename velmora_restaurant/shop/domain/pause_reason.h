#pragma once

#include "velmora_foundation/core/json/coded_choice.h"

#include <array>

namespace velmora {

// Why the restaurant pauses its orders; travels as its code.
enum class PauseReason { breakTime, noStock, technical, other };

// Every reason and its code, in the order the pause dialog offers them.
inline constexpr std::array<CodedChoice<PauseReason>, 4> kPauseReasons{{{PauseReason::breakTime, u"BREAK"},
                                                                        {PauseReason::noStock, u"NO_STOCK"},
                                                                        {PauseReason::technical, u"TECHNICAL"},
                                                                        {PauseReason::other, u"OTHER"}}};
template <> inline constexpr std::span<const CodedChoice<PauseReason>> kChoicesOf<PauseReason>{kPauseReasons};

} // namespace velmora
