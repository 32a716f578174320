#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora::kitchen_entry_texts {

// The label of its tab in the home's navigation.
inline constexpr UiText tab{u"المطبخ (KDS)", u"Cuisine (KDS)", u"Kitchen (KDS)"};

} // namespace velmora::kitchen_entry_texts
