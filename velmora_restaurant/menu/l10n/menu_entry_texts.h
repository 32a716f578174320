#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora::menu_entry_texts {

// The label of its tab in the home's navigation.
inline constexpr UiText tab{u"القائمة", u"Menu", u"Menu"};

} // namespace velmora::menu_entry_texts
