/*
 * Holds the wording of the order detail as compile-time entries, each in Arabic, French and
 * English in that order. The names in braces are replaced by the code that shows the text, so a
 * placeholder has to be spelled the same in all three languages. Entries that end in a colon and a
 * space are written to be followed directly by a value.
 */
#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

// The texts of the order detail screen and its lines; the guest's and the platform driver's names
// are also the order card's and the driver line's.
namespace order_detail_texts {
inline constexpr UiText title{u"طلب رقم {n}", u"Commande n° {n}", u"Order #{n}"};
inline constexpr UiText prepTime{u"وقت التحضير: {m} د", u"Préparation : {m} min", u"Prep time: {m} min"};
inline constexpr UiText extraPrep{u"أُضيف {n} د على وقت التحضير", u"{n} min ajoutées à la préparation",
                                  u"{n} min added to prep time"};
inline constexpr UiText deliverTo{u"التوصيل إلى: ", u"Livraison à : ", u"Deliver to: "};
// Has no colon, unlike deliverTo, because guestText() adds ": " itself.
inline constexpr UiText guest{u"الضيف", u"Invité", u"Guest"};
inline constexpr UiText customer{u"الزبون", u"Client", u"Customer"};
inline constexpr UiText phoneHidden{u"يظهر هاتف الزبون بعد قبول الطلب.",
                                    u"Le téléphone du client apparaît après acceptation.",
                                    u"The customer's phone shows after you accept."};
inline constexpr UiText pickedUpByNumber{u"استلمه السائق {driver}، الطلب {number} الساعة {time} (بالرقم فقط)",
                                         u"Récupérée par le livreur {driver}, commande {number} à {time} (par numéro)",
                                         u"Picked up by driver {driver}, order {number} at {time} (by number)"};
// driverLineText() puts this after "Driver: " when a driver who is not the restaurant's own has no
// name, so it has to read well in that place.
inline constexpr UiText platformDriver{u"سائق VELMORA", u"Livreur VELMORA", u"VELMORA driver"};
inline constexpr UiText rejectReason{u"سبب الرفض: ", u"Motif du refus : ", u"Rejection reason: "};
inline constexpr UiText rejectNote{u"ملاحظة المطعم: ", u"Note du restaurant : ", u"Restaurant note: "};
inline constexpr UiText removed{u"أُزيل من الطلب", u"Retiré de la commande", u"Removed from the order"};
inline constexpr UiText customerPays{u"المطلوب من الزبون", u"À payer par le client", u"Customer pays"};
inline constexpr UiText reprint{u"إعادة طباعة الوصل", u"Réimprimer le ticket", u"Reprint receipt"};
inline constexpr UiText adjustLine{u"نقص / إزالة", u"Retirer / réduire", u"Remove / reduce"};
} // namespace order_detail_texts

} // namespace velmora
