#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

// The texts of the receipt's preview screen and of the receipt actions that a test run leaves out.
namespace receipt_preview_texts {
inline constexpr UiText title{u"معاينة الوصل", u"Aperçu du ticket", u"Receipt preview"};
inline constexpr UiText handOverHint{
    u"سلّم الوصل مع الطلب للسائق الذي يطلب هذا الرقم. لا تقرأ الرمز ولا تكتبه.",
    u"Remettez le ticket avec la commande au livreur qui demande ce numéro. Ne lisez ni "
    u"n’écrivez le code.",
    u"Hand the receipt with the order to the driver who asks for this number. Do not read out or "
    u"type the code."};
inline constexpr UiText print{u"طباعة الوصل", u"Imprimer le ticket", u"Print receipt"};
inline constexpr UiText testRun{
    u"الطباعة والتنزيل متاحان في نسخة الويب فقط حالياً.",
    u"L’impression et le téléchargement sont disponibles sur la version web uniquement pour "
    u"l’instant.",
    u"Printing and download are available in the web version only for now."};
} // namespace receipt_preview_texts

} // namespace velmora
