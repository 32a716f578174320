#pragma once

#include <QString>

namespace velmora {

// The tabs of the home, in the order of their pages. Each feature adds the pages of its tabs.
enum class HomeTab { orders, tables, menu, inventory, reports, more, customers, staff, pos, kitchen };

inline constexpr int kHomeTabCount = 10;

// "orders", "tables", ...: the tab's part of the navigation items' and pages' test keys.
QString toName(HomeTab tab);

} // namespace velmora
