/*
 * Defines the wording around a shop's order intake in Arabic, French and English, in that order,
 * and ties the pause reasons to their names. Most texts stand alone, but some are fragments that
 * start or end with a space because a value is joined to them. The pause reasons take a second
 * path: pauseReasons pairs each listed enum value with a text, and the kNamesOf specialization at
 * the end exposes those pairs to code that looks names up by enum type. The rows table repeats the
 * texts under string keys, so a new text needs a row too.
 */
#pragma once

#include "velmora_foundation/core/text/choice_names.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_restaurant/shop/domain/pause_reason.h"

namespace velmora {

// The texts of the order board's shop header, its figures and its quick actions.
namespace shop_texts {
// Asks the reader to reopen, so it fits a stop that waits for a person, unlike statusPausedUntil,
// which names an end.
inline constexpr UiText statusAutoPaused{
    u"أُوقف الاستقبال لكثرة الطلبات الفائتة؛ أعد الفتح حين تكون جاهزاً",
    u"Réception suspendue (trop de commandes manquées) ; rouvrez quand vous êtes prêt",
    u"Receiving paused (too many missed orders); reopen when ready"};
inline constexpr UiText statusSwitchedOff{u"استقبال الطلبات متوقف", u"Réception des commandes arrêtée",
                                          u"Orders are switched off"};
// The closing space is part of the text in every language, because the end time is joined
// directly: "Paused until " and 14:30 give "Paused until 14:30".
inline constexpr UiText statusPausedUntil{u"موقوف مؤقتاً حتى ", u"En pause jusqu'à ", u"Paused until "};
// For a pause without an end time to name; statusPausedUntil would leave the sentence hanging
// there.
inline constexpr UiText statusPaused{u"موقوف مؤقتاً", u"En pause", u"Paused"};
inline constexpr UiText statusHoliday{u"في عطلة", u"En congé", u"On holiday"};
inline constexpr UiText statusClosed{u"مغلق حسب ساعات العمل", u"Fermé selon les horaires", u"Closed by opening hours"};
inline constexpr UiText statusOffline{u"غير متصل — لا تصل الطلبات", u"Hors ligne — aucune commande reçue",
                                      u"Offline — orders not arriving"};
inline constexpr UiText statusOpen{u"يستقبل الطلبات", u"Reçoit des commandes", u"Receiving orders"};
// A prefix like statusPausedUntil, with the closing time to follow; statusOpen is the complete
// sentence for when there is no time to add.
inline constexpr UiText statusOpenUntil{u"مفتوح حتى ", u"Ouvert jusqu'à ", u"Open until "};
inline constexpr UiText pillAccessible{u"استقبال الطلبات", u"Réception des commandes", u"Accept orders"};
inline constexpr UiText pillReceiving{u"يستقبل", u"Ouvert", u"Receiving"};
inline constexpr UiText pillPaused{u"متوقف", u"En pause", u"Paused"};
inline constexpr UiText pillClosed{u"مغلق", u"Fermé", u"Closed"};
inline constexpr UiText deskPillLabel{u"مفتوح — يستقبل الطلبات", u"Ouvert — reçoit les commandes",
                                      u"Open — receiving orders"};
inline constexpr UiText deskTitle{u"الطلبات المباشرة", u"Commandes en direct", u"Live orders"};
// Ends in a space so that a value can follow it. The same words without the space are rushTitle,
// which stands alone as a heading.
inline constexpr UiText busyMode{u"وضع الضغط ", u"Mode rush ", u"Busy mode "};
inline constexpr UiText salesTitle{u"مبيعات اليوم", u"Ventes du jour", u"Today's sales"};
// Takes the place of a comparison when yesterday had no sales, since a ratio against zero has no
// value.
inline constexpr UiText noComparison{u"لا مبيعات أمس للمقارنة", u"Pas de ventes hier à comparer",
                                     u"No sales yesterday to compare"};
// Starts with a space because it follows a figure: 12% joined with it reads "12% vs yesterday".
inline constexpr UiText versusYesterday{u" عن أمس", u" vs hier", u" vs yesterday"};
inline constexpr UiText indicatorOrders{u"الطلبات", u"Commandes", u"Orders"};
inline constexpr UiText indicatorPrep{u"متوسط التحضير", u"Prépa. moy.", u"Avg. prep"};
inline constexpr UiText indicatorRating{u"التقييم", u"Note", u"Rating"};
inline constexpr UiText lowStock{u"مخزون منخفض", u"Stock bas", u"Low stock"};
inline constexpr UiText connected{u"متصل", u"Connecté", u"Connected"};
inline constexpr UiText offline{u"منقطع", u"Hors ligne", u"Offline"};
// A unit that follows a number, with its own leading space, so 2 becomes "2 h". It is unrelated to
// shop_entry_texts::hours, which labels the opening hours.
inline constexpr UiText hours{u" س", u" h", u" h"};

inline constexpr UiText resumeOrders{u"استئناف الطلبات", u"Reprendre les commandes", u"Resume orders"};
inline constexpr UiText pauseOrders{u"إيقاف الطلبات مؤقتاً", u"Mettre en pause", u"Pause orders"};
// Matches pauseOrders in Arabic and English but not in French, where the button is a verb and this
// title a noun. Merging the two would lose that difference.
inline constexpr UiText pauseTitle{u"إيقاف الطلبات مؤقتاً", u"Pause des commandes", u"Pause orders"};
inline constexpr UiText duration{u"المدة", u"Durée", u"Duration"};
inline constexpr UiText pauseNow{u"إيقاف الآن", u"Mettre en pause", u"Pause now"};
inline constexpr UiText rushTitle{u"وضع الضغط", u"Mode rush", u"Busy mode"};
// The action that opens the menu's sold-out sheet.
inline constexpr UiText soldOutButton{u"نفد صنف", u"Article épuisé", u"Item sold out"};
// The minutes are added to the time shown, they do not replace it: a shown 30 minutes with 10
// extra becomes 40.
inline constexpr UiText rushExtra{u"دقائق تُضاف على الوقت المعروض للزبون",
                                  u"Minutes ajoutées au délai affiché au client",
                                  u"Minutes added to the time shown to customers"};
inline constexpr UiText rushDuration{u"مدة الوضع", u"Durée du mode", u"Mode duration"};
inline constexpr UiText turnOn{u"تفعيل", u"Activer", u"Turn on"};
// The reasons of a pause.
inline constexpr UiText pauseBreak{u"استراحة", u"Pause", u"Break"};
inline constexpr UiText pauseNoStock{u"نفاد مواد", u"Rupture de stock", u"Out of ingredients"};
inline constexpr UiText pauseTechnical{u"عطل تقني", u"Problème technique", u"Technical issue"};
inline constexpr UiText pauseOther{u"سبب آخر", u"Autre", u"Other"};
// Stores pointers to the texts above. They stay valid because the texts have static storage, and
// being inline they have one address across the program. A new PauseReason needs its text and an
// entry here, as the compiler does not report a missing pair.
inline constexpr NamedChoice<PauseReason> pauseReasons[]{{PauseReason::breakTime, &pauseBreak},
                                                         {PauseReason::noStock, &pauseNoStock},
                                                         {PauseReason::technical, &pauseTechnical},
                                                         {PauseReason::other, &pauseOther}};

inline constexpr UiText errorNetwork{u"لا اتصال بالخادم", u"Pas de connexion au serveur",
                                     u"No connection to the server"};

// Every text under its name, for checks of the whole table.
inline constexpr KeyedText rows[] = {
    {u"statusAutoPaused", statusAutoPaused},
    {u"statusSwitchedOff", statusSwitchedOff},
    {u"statusPausedUntil", statusPausedUntil},
    {u"statusPaused", statusPaused},
    {u"statusHoliday", statusHoliday},
    {u"statusClosed", statusClosed},
    {u"statusOffline", statusOffline},
    {u"statusOpen", statusOpen},
    {u"statusOpenUntil", statusOpenUntil},
    {u"pillAccessible", pillAccessible},
    {u"pillReceiving", pillReceiving},
    {u"pillPaused", pillPaused},
    {u"pillClosed", pillClosed},
    {u"deskPillLabel", deskPillLabel},
    {u"deskTitle", deskTitle},
    {u"busyMode", busyMode},
    {u"salesTitle", salesTitle},
    {u"noComparison", noComparison},
    {u"versusYesterday", versusYesterday},
    {u"indicatorOrders", indicatorOrders},
    {u"indicatorPrep", indicatorPrep},
    {u"indicatorRating", indicatorRating},
    {u"lowStock", lowStock},
    {u"connected", connected},
    {u"offline", offline},
    {u"hours", hours},
    {u"resumeOrders", resumeOrders},
    {u"pauseOrders", pauseOrders},
    {u"pauseTitle", pauseTitle},
    {u"duration", duration},
    {u"pauseNow", pauseNow},
    {u"rushTitle", rushTitle},
    {u"soldOutButton", soldOutButton},
    {u"rushExtra", rushExtra},
    {u"rushDuration", rushDuration},
    {u"turnOn", turnOn},
    {u"pauseBreak", pauseBreak},
    {u"pauseNoStock", pauseNoStock},
    {u"pauseTechnical", pauseTechnical},
    {u"pauseOther", pauseOther},
    {u"errorNetwork", errorNetwork},
};
} // namespace shop_texts

// Stands outside shop_texts because a specialization must be declared in a namespace that encloses
// its primary template. It has to be visible before the first use of kNamesOf<PauseReason>, so
// code using that should include this header.
template <> inline constexpr std::span<const NamedChoice<PauseReason>> kNamesOf<PauseReason>{shop_texts::pauseReasons};

} // namespace velmora
