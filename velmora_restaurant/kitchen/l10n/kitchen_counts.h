#pragma once

#include "velmora_foundation/core/text/count_words.h"

namespace velmora {

// The kitchen display's texts that hold a count, in the form each count takes ("{n}" is the count).
namespace kitchen_counts {
// The meals the kitchen has in hand, in the header.
inline constexpr CountWords loadMeals{u"{n} وجبة قيد التحضير", u"{n} وجبتان قيد التحضير",  u"{n} وجبات قيد التحضير",
                                      u"{n} وجبة قيد التحضير", u"{n} plat en préparation", u"{n} plats en préparation",
                                      u"{n} meal in progress", u"{n} meals in progress"};
// The tickets of a column past those it shows, under its list.
inline constexpr CountWords moreTickets{u"+{n} تذكرة أخرى",  u"+{n} تذكرتان أخريان", u"+{n} تذاكر أخرى",
                                        u"+{n} تذكرةً أخرى",  u"+{n} autre ticket",   u"+{n} autres tickets",
                                        u"+{n} more ticket", u"+{n} more tickets"};
} // namespace kitchen_counts

} // namespace velmora
