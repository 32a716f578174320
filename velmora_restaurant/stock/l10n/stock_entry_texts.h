#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora::stock_entry_texts {

// The label of its tab in the home's navigation.
inline constexpr UiText tab{u"المخزون", u"Stock", u"Stock"};

} // namespace velmora::stock_entry_texts
