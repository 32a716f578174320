#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

// The texts of the dialogs that answer an order (its preparation time, the reason to reject it) and
// of the dialog that removes or reduces one of its lines.
namespace order_dialog_texts {
// Accepting with a preparation time, and rejecting with a reason.
inline constexpr UiText prepTitle{u"مدة التحضير", u"Temps de préparation", u"Preparation time"};
inline constexpr UiText orEnterMinutes{u"أو أدخل عدد الدقائق", u"Ou saisissez les minutes", u"Or enter minutes"};
inline constexpr UiText prepHelp{u"وقت التحضير بالدقائق (1 إلى 240)", u"Temps de préparation en minutes (1 à 240)",
                                 u"Prep time in minutes (1 to 240)"};
inline constexpr UiText prepInvalid{u"أدخل عدداً صحيحاً من 1 إلى 240.", u"Entrez un entier de 1 à 240.",
                                    u"Enter a whole number from 1 to 240."};
inline constexpr UiText rejectHeading{u"سبب الرفض", u"Motif du refus", u"Reason for rejection"};
inline constexpr UiText noteLabel{u"ملاحظة (اختيارية)", u"Note (facultative)", u"Note (optional)"};

// Removing or reducing a line.
inline constexpr UiText adjustTitle{u"نقص أو إزالة صنف", u"Retirer ou réduire un article", u"Remove or reduce an item"};
inline constexpr UiText quantityRemoved{u"الكمية المزالة", u"Quantité retirée", u"Quantity removed"};
inline constexpr UiText adjustNoteHint{u"ملاحظة للطلب (اختياري)", u"Note sur la commande (facultatif)",
                                       u"Note on the order (optional)"};
inline constexpr UiText adjustInfo{
    u"يُعاد حساب المبلغ والعمولة والمخزون ويُبلَّغ الزبون، ويُرجَع الفرق لمحفظته إن دفع منها.",
    u"Le montant, la commission et le stock sont recalculés, le client est prévenu et la "
    u"différence est remboursée sur son portefeuille s’il a payé avec.",
    u"The total, commission and stock are recalculated, the customer is notified, and the "
    u"difference is refunded to their wallet if they paid with it."};
inline constexpr UiText confirmRemoval{u"تأكيد الإزالة", u"Confirmer le retrait", u"Confirm removal"};
inline constexpr UiText orderUpdated{u"تم تعديل الطلب.", u"Commande modifiée.", u"Order updated."};
} // namespace order_dialog_texts

} // namespace velmora
