#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora::counter_entry_texts {

// The label of its tab in the home's navigation.
inline constexpr UiText tab{u"نقطة البيع (الكاشير)", u"Caisse (POS)", u"Point of sale"};

} // namespace velmora::counter_entry_texts
