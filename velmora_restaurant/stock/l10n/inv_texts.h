#pragma once

#include "velmora_foundation/core/text/text_table.h"

#include <span>

namespace velmora {

// The two tables of the stock texts (key -> Arabic, French, English); no key is in both. Read them
// through InvStrings.
std::span<const KeyedText> invFirstTable();
std::span<const KeyedText> invSecondTable();

} // namespace velmora
