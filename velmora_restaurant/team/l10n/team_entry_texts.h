#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora::team_entry_texts {

// The label of its tab in the home's navigation.
inline constexpr UiText tab{u"الموظفون", u"Personnel", u"Staff"};

} // namespace velmora::team_entry_texts
