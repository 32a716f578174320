/*
 * Holds the fixed texts of the order history page, each with its Arabic, French and English
 * wording in that order.
 */
#pragma once

#include "velmora_foundation/core/text/count_words.h"
#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

// The texts of the order history page and its rows.
namespace history_texts {
inline constexpr UiText title{u"السجل", u"Historique", u"History"};
inline constexpr UiText searchHint{u"ابحث برقم الطلب", u"Rechercher par numéro", u"Search by order number"};
inline constexpr UiText fromDate{u"من تاريخ", u"Du", u"From date"};
inline constexpr UiText toDate{u"إلى تاريخ", u"Au", u"To date"};
inline constexpr UiText clearFilters{u"مسح التصفية", u"Effacer les filtres", u"Clear filters"};
inline constexpr UiText empty{u"لا طلبات مطابقة.", u"Aucune commande correspondante.", u"No matching orders."};
inline constexpr UiText more{u"عرض المزيد", u"Voir plus", u"Load more"};
// The number is joined directly after this prefix, so the blank at the end of the Arabic and
// French matters; English "Order #" needs none, as in "Order #125".
inline constexpr UiText orderNoPrefix{u"طلب رقم ", u"Commande n° ", u"Order #"};
} // namespace history_texts

} // namespace velmora
