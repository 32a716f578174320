#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora::tables_entry_texts {

// The tables' entry of the home's More page.
inline constexpr UiText tablesTile{u"الطاولات", u"Tables", u"Tables"};

// The label of its tab in the home's navigation.
inline constexpr UiText tab{u"الطاولات", u"Tables", u"Tables"};

} // namespace velmora::tables_entry_texts
