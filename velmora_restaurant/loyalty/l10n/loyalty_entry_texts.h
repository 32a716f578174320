#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora::loyalty_entry_texts {

// The label of its tab in the home's navigation.
inline constexpr UiText tab{u"الزبائن والولاء", u"Clients et fidélité", u"Customers & loyalty"};

} // namespace velmora::loyalty_entry_texts
