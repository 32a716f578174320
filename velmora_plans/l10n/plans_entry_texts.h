#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora::plans_entry_texts {

// The plans' entries of the home's More page.
inline constexpr UiText fines{u"الغرامات", u"Amendes", u"Fines"};
inline constexpr UiText account{u"حسابي مع Velmora", u"Mon compte avec Velmora", u"My account with Velmora"};

} // namespace velmora::plans_entry_texts
