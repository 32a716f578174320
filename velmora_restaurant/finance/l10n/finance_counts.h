#pragma once

#include "velmora_foundation/core/text/count_words.h"

namespace velmora {

// The finance screens' texts that hold a count ("{n}" is the count). English and French write
// "order(s)", which reads right for every count; Arabic takes the form of its number.
namespace finance_counts {
// The orders whose commission is still an estimate.
inline constexpr CountWords commissionEstimated{u"{n} طلب بعمولة مقدَّرة لم تُسوَّ بعد.",
                                                u"{n} طلبان بعمولة مقدَّرة لم تُسوَّيا بعد.",
                                                u"{n} طلبات بعمولة مقدَّرة لم تُسوَّ بعد.",
                                                u"{n} طلباً بعمولة مقدَّرة لم تُسوَّ بعد.",
                                                u"{n} commande(s) avec commission estimée, pas encore réglée(s).",
                                                u"{n} commande(s) avec commission estimée, pas encore réglée(s).",
                                                u"{n} order(s) with an estimated commission, not settled yet.",
                                                u"{n} order(s) with an estimated commission, not settled yet."};
// The platform's penalties that were not waived.
inline constexpr CountWords finesNotWaived{
    u"منفصلة عن العمولة · {n} غرامة غير معفاة",   u"منفصلة عن العمولة · {n} غرامتان غير معفاتين",
    u"منفصلة عن العمولة · {n} غرامات غير معفاة",  u"منفصلة عن العمولة · {n} غرامة غير معفاة",
    u"Hors commission · {n} non annulée",         u"Hors commission · {n} non annulées",
    u"Separate from commission · {n} non-waived", u"Separate from commission · {n} non-waived"};
// How often an expense falls in the period.
inline constexpr CountWords timesInPeriod{
    u"{n} مرة في الفترة",       u"{n} مرتان في الفترة",     u"{n} مرات في الفترة",        u"{n} مرة في الفترة",
    u"{n} fois sur la période", u"{n} fois sur la période", u"{n} time(s) in the period", u"{n} time(s) in the period"};
// The orders an average preparation time is taken from.
inline constexpr CountWords fromOrders{u"من {n} طلب",        u"من {n} طلبين",     u"من {n} طلبات",
                                       u"من {n} طلباً",       u"sur {n} commande", u"sur {n} commandes",
                                       u"from {n} order(s)", u"from {n} order(s)"};
// A number of orders: a customer's orders, the orders of a period in the sales report.
inline constexpr CountWords orders{u"{n} طلب",         u"{n} طلبان",       u"{n} طلبات",    u"{n} طلباً",
                                   u"{n} commande(s)", u"{n} commande(s)", u"{n} order(s)", u"{n} order(s)"};
} // namespace finance_counts

} // namespace velmora
