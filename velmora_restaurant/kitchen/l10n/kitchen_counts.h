#pragma once

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/count_words.h"
#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

// The kitchen display's texts that hold a count, in the form each count takes ("{n}" is the count).
namespace kitchen_counts {
// The meals the kitchen has in hand, in the header.
inline constexpr CountWords loadMeals{u"{n} وجبة قيد التحضير", u"{n} وجبتان قيد التحضير",  u"{n} وجبات قيد التحضير",
                                      u"{n} وجبة قيد التحضير", u"{n} plat en préparation", u"{n} plats en préparation",
                                      u"{n} meal in progress", u"{n} meals in progress"};
// The tickets of a list past those it shows ("{n}" is the signed count: moreTicketsText()).
inline constexpr CountWords moreTickets{u"{n} تذكرة أخرى",  u"{n} تذكرتان أخريان", u"{n} تذاكر أخرى",
                                        u"{n} تذكرةً أخرى",  u"{n} autre ticket",   u"{n} autres tickets",
                                        u"{n} more ticket", u"{n} more tickets"};

// "+3 more tickets" under a column or a grouped dish: the count signed as every figure in a sentence,
// so that the "+" stays left of the digits in Arabic too.
inline QString moreTicketsText(QStringView language, qint64 left)
{
    return fillPlaceholders(moreTickets.pick(language, left),
                            {{QStringLiteral("n"), signedFigure(left, QString::number(left))}});
}
} // namespace kitchen_counts

} // namespace velmora
