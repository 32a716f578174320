#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora::printing_entry_texts {

// Printing's entry of the home's More page.
inline constexpr UiText receipt{u"الوصل والطباعة", u"Ticket et impression", u"Receipt and printing"};

} // namespace velmora::printing_entry_texts
