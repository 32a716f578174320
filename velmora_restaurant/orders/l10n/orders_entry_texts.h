#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora::orders_entry_texts {

// The orders' entries of the home's More page.
inline constexpr UiText alertsTile{u"إعدادات التنبيه", u"Paramètres des alertes", u"Alert settings"};
inline constexpr UiText historyTile{u"السجل", u"Historique", u"History"};

// The label of its tab in the home's navigation.
inline constexpr UiText tab{u"الطلبات", u"Commandes", u"Orders"};

} // namespace velmora::orders_entry_texts
