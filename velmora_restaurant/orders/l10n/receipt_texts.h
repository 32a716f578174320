/*
 * Holds the receipt's words in Arabic, French and English, in that order within an entry. Texts
 * that end in a colon and a space are prefixes to which the receipt builder joins a value
 * directly; the others stand alone as labels, captions or values.
 */
#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

// The words of an order's money and notes, on its receipt and on its detail screen.
namespace receipt_texts {

// The space at the end is part of the text, because no separator is added: "Size: " and "Large"
// give "Size: Large".
constexpr UiText kSize{u"الحجم: ", u"Taille : ", u"Size: "};
constexpr UiText kExtras{u"الإضافات: ", u"Suppléments : ", u"Extras: "};
constexpr UiText kLineNote{u"ملاحظة: ", u"Note : ", u"Note: "};
constexpr UiText kOrderNote{u"ملاحظة الطلب: ", u"Note de la commande : ", u"Order note: "};
constexpr UiText kSubtotal{u"مجموع الأصناف", u"Sous-total", u"Items subtotal"};
constexpr UiText kDeliveryFee{u"رسوم التوصيل", u"Frais de livraison", u"Delivery fee"};
constexpr UiText kDeposit{u"عربون الحجز المخصوم", u"Acompte de réservation déduit", u"Booking deposit deducted"};
constexpr UiText kCollect{u"المطلوب تحصيله من الزبون", u"À encaisser auprès du client",
                          u"To collect from the customer"};
// Stands where the amount would be, beside kCollect, when the order was paid from the wallet.
constexpr UiText kNothing{u"لا شيء", u"Rien", u"Nothing"};
constexpr UiText kCash{u"الدفع نقداً", u"Paiement en espèces", u"Cash payment"};
constexpr UiText kWallet{u"مدفوع مسبقاً من المحفظة", u"Payé d’avance par portefeuille", u"Prepaid from wallet"};
constexpr UiText kQrCaption{u"للسائق: امسح الرمز أو اكتبه في تطبيقك",
                            u"Pour le livreur : scannez le code ou saisissez-le dans son appli",
                            u"For the driver: scan the code or type it in the driver app"};
constexpr UiText kCodeLabel{u"رمز الاستلام", u"Code de retrait", u"Pickup code"};

} // namespace receipt_texts

} // namespace velmora
