/*
 * Gives a home tab its text name by using the tab's integer value as an index into a fixed table
 * of names.
 */
#include "velmora_foundation/core/app/home_tab.h"

#include <array>

namespace velmora {

namespace {

constexpr std::array<const char*, kHomeTabCount> kNames{"orders", "tables",    "menu",  "inventory", "reports",
                                                        "more",   "customers", "staff", "pos",       "kitchen"};

} // namespace

QString toName(HomeTab tab)
{
    return QString::fromLatin1(kNames[static_cast<int>(tab)]);
}

} // namespace velmora
