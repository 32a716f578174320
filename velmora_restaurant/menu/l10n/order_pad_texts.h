#pragma once

#include "velmora_foundation/core/text/text_table.h"

#include <span>

namespace velmora {

// The texts of taking an order from the menu, shared by the counter and the waiter's table order:
// the search field, the category chip of every item, the empty cart, the order note, the
// confirmation and the order's ready button. Read beneath the counter's and the table board's
// tables; every key has an Arabic, a French and an English text.
std::span<const KeyedText> orderPadTexts();

} // namespace velmora
