/*
 * Compile-time wording in Arabic, French and English, in that order, from which code such as
 * priceSummary() and menuErrorText() takes one language with pick(). Some entries are complete
 * labels. Others are fragments that end in a space or carry a placeholder, so their spacing and
 * punctuation are part of how the final text is put together and must survive a rewording.
 */
#pragma once

#include "velmora_foundation/core/text/count_words.h"
#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

// The texts of the menu tab, its errors and the sold-out sheet of the order board.
namespace menu_texts {
// Errors of the menu controller.
inline constexpr UiText errorLoad{u"تعذّر تحميل المنيو.", u"Impossible de charger le menu.",
                                  u"Could not load the menu."};
// The trailing space is needed because menuErrorText() appends the server's message straight after
// it. When there is no message, the prefix shows alone, colon included.
inline constexpr UiText errorInvalid{u"رفض الخادم هذا الصنف: ", u"Le serveur a refusé ce plat : ",
                                     u"The server rejected this item: "};
inline constexpr UiText errorNotFound{u"الصنف لم يعد موجوداً.", u"Ce plat n'existe plus.",
                                      u"This item no longer exists."};

// The menu tab.
inline constexpr UiText title{u"المنيو", u"Menu", u"Menu"};
inline constexpr UiText reorder{u"ترتيب الأصناف", u"Ordonner les plats", u"Reorder items"};
inline constexpr UiText reorderDone{u"تم الترتيب", u"Terminé", u"Done"};
inline constexpr UiText addItem{u"إضافة صنف", u"Ajouter un plat", u"Add item"};
// Speaks of a menu without items, so it cannot stand in for noResults, where items exist but none
// match the search.
inline constexpr UiText empty{u"المنيو فارغ. أضف أول صنف.", u"Le menu est vide. Ajoutez le premier plat.",
                              u"The menu is empty. Add the first item."};
inline constexpr UiText searchHint{u"ابحث عن صنف بالاسم", u"Rechercher un article par nom", u"Search items by name"};
// The promise of an instant save rests on MenuListController::move(), which sends the whole new
// order at each step and restores the old one if the call fails. A step never leaves the item's
// category.
inline constexpr UiText reorderHint{
    u"حرّك كل صنف بالسهمين داخل تصنيفه؛ يُحفظ الترتيب فوراً ويراه الزبائن.",
    u"Déplacez chaque plat avec les flèches dans sa catégorie ; l’ordre est enregistré tout de suite et visible des "
    u"clients.",
    u"Move each item with the arrows inside its category; the order saves instantly and customers see it."};
inline constexpr UiText noResults{u"لا توجد أصناف مطابقة للبحث.", u"Aucun article ne correspond à la recherche.",
                                  u"No items match your search."};
inline constexpr UiText filterAll{u"الكل", u"Tous", u"All"};
inline constexpr UiText filterAvailable{u"المتوفرة", u"Disponibles", u"In stock"};
inline constexpr UiText filterSoldOut{u"النافدة", u"En rupture", u"Out of stock"};
inline constexpr UiText filterDiscounted{u"المخفّضة", u"En promotion", u"Discounted"};
inline constexpr UiText filterNoImage{u"بلا صورة", u"Sans photo", u"No photo"};
// "{count} items", the word agreeing with the count.
inline constexpr CountWords itemsCount{u"{n} صنف",     u"{n} صنفان",    u"{n} أصناف", u"{n} صنفاً",
                                       u"{n} article", u"{n} articles", u"{n} item",  u"{n} items"};
// Ends in a space in all three languages because priceSummary() puts the amount directly behind
// it.
inline constexpr UiText priceFrom{u"من ", u"À partir de ", u"From "};
// "{n}" is the percentage.
inline constexpr UiText discountBadge{u"تخفيض {n}%", u"Remise {n}%", u"{n}% off"};
inline constexpr UiText comboBadge{u"وجبة مركّبة", u"Menu composé", u"Combo meal"};
inline constexpr UiText soldOutBadge{u"نفد", u"Épuisé", u"Sold out"};
inline constexpr UiText outsideHours{u"خارج أوقات التوفر", u"Hors horaires de disponibilité",
                                     u"Outside availability hours"};
inline constexpr UiText available{u"متوفر", u"Disponible", u"Available"};
inline constexpr UiText disabled{u"موقوف", u"Désactivé", u"Disabled"};
inline constexpr UiText moveUp{u"أعلى", u"Monter", u"Move up"};
inline constexpr UiText moveDown{u"أسفل", u"Descendre", u"Move down"};

// The order board's sold-out sheet.
inline constexpr UiText soldOutTitle{u"نفاد صنف", u"Article épuisé", u"Item sold out"};
// The wording promises a toggle, so whatever handles the tap must both set and clear the state, as
// the flag of setSoldOut() allows.
inline constexpr UiText soldOutHint{
    u"اضغط على الصنف ليختفي عن الزبائن فوراً، واضغط مرة ثانية لإعادته.",
    u"Touchez un article pour le masquer aux clients immédiatement, touchez à nouveau pour le remettre.",
    u"Tap an item to hide it from customers right away; tap again to bring it back."};
inline constexpr UiText soldOutEmpty{u"لا أصناف في المنيو.", u"Aucun article dans le menu.", u"No items in the menu."};
} // namespace menu_texts

} // namespace velmora
