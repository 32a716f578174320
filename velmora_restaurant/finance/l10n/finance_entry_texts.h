#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora::finance_entry_texts {

// The label of its tab in the home's navigation.
inline constexpr UiText tab{u"التقارير", u"Rapports", u"Reports"};

} // namespace velmora::finance_entry_texts
