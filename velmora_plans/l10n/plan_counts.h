#pragma once

#include "velmora_foundation/core/text/count_words.h"

namespace velmora {

// The plan and offer texts' counts, each in the form it takes ("{n}" is the count), put into the
// sentences of the plan and offer tables.
namespace plan_counts {
// Days and months as a length of time ("for 30 days").
inline constexpr CountWords days{u"{n} يوم",  u"{n} يومين", u"{n} أيام", u"{n} يوماً",
                                 u"{n} jour", u"{n} jours", u"{n} day",  u"{n} days"};
inline constexpr CountWords months{u"{n} شهر",  u"{n} شهرين", u"{n} أشهر",  u"{n} شهراً",
                                   u"{n} mois", u"{n} mois",  u"{n} month", u"{n} months"};
} // namespace plan_counts

} // namespace velmora
