#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

// The texts of the order board: its figures and sections, the counts of what waits for the pointer
// to leave it, and its cards' tags, countdown, actions and banners.
namespace orders_texts {
// Beside a section's count: its orders not shown yet ("{n}" is "+2", kept left to right).
inline constexpr UiText waiting{u"{n} بالانتظار", u"{n} en attente", u"{n} waiting"};
// Its tooltip.
inline constexpr UiText waitingHelp{u"تظهر عندما يبتعد المؤشر عن اللوحة أو يتوقف عليها لحظة",
                                    u"Elles s’affichent quand le pointeur quitte le tableau ou s’y arrête un instant",
                                    u"They show when the pointer leaves the board or rests on it a moment"};
// Today's figures above the board.
inline constexpr UiText sales{u"مبيعات اليوم", u"Ventes du jour", u"Today's sales"};
inline constexpr UiText ordersToday{u"طلبات اليوم", u"Commandes du jour", u"Orders today"};
inline constexpr UiText averagePrep{u"متوسط التحضير", u"Prépa. moy.", u"Avg. prep"};
inline constexpr UiText rating{u"تقييم اليوم", u"Note du jour", u"Today's rating"};
inline constexpr UiText lowStock{u"مخزون منخفض", u"Stock bas", u"Low stock"};
// The sections and their empty states.
inline constexpr UiText sectionNew{u"جديدة", u"Nouvelles", u"New"};
inline constexpr UiText sectionReady{u"جاهزة · بانتظار الاستلام", u"Prêtes · en attente de retrait",
                                     u"Ready · awaiting pickup"};
inline constexpr UiText noNew{u"لا توجد طلبات جديدة.", u"Aucune nouvelle commande.", u"No new orders."};
inline constexpr UiText noPreparing{u"لا توجد طلبات قيد التحضير.", u"Aucune commande en préparation.",
                                    u"No orders being prepared."};
inline constexpr UiText noReady{u"لا توجد طلبات جاهزة.", u"Aucune commande prête.", u"No ready orders."};
// A card's tag and its time left to answer.
inline constexpr UiText inHouse{u"داخل المطعم", u"Sur place", u"In-house"};
inline constexpr UiText fromTablePrefix{u"من الطاولة ", u"De la table ", u"From table "};
inline constexpr UiText responseTimeUp{u"انتهت مهلة الرد", u"Délai de réponse écoulé", u"Response time is up"};
inline constexpr UiText respondIn{u"للرد: ", u"Répondre sous : ", u"Respond in: "};
// A card's actions ("Accept · 20 min" on wide cards, "Accept" on narrow ones).
inline constexpr UiText acceptIn20{u"قبول · 20 د", u"Accepter · 20 min", u"Accept · 20 min"};
inline constexpr UiText orderReady{u"الطلب جاهز", u"Commande prête", u"Order ready"};
inline constexpr UiText readyShort{u"جاهز", u"Prête", u"Ready"};
inline constexpr UiText outForDelivery{u"خرج للتوصيل", u"Parti en livraison", u"Out for delivery"};
inline constexpr UiText delivered{u"سُلِّم", u"Livré", u"Delivered"};
inline constexpr UiText handedToCustomer{u"سُلِّم للزبون", u"Remis au client", u"Handed to customer"};
inline constexpr UiText extendPrep{u"زيادة وقت التحضير", u"Prolonger la préparation", u"Extend prep time"};
// The banners on a card and above the board.
inline constexpr UiText searchDriverAgain{u"أعد البحث عن سائق", u"Relancer la recherche de livreur",
                                          u"Search for a driver again"};
// "{n}" is the signed count of the banners not shown ("+2").
inline constexpr UiText moreEvents{u"{n} أخرى", u"{n} de plus", u"{n} more"};
} // namespace orders_texts

} // namespace velmora
