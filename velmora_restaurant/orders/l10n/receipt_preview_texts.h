#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

// The texts of the receipt's preview screen, of the receipt actions that a test run leaves out, and
// of a receipt's print that did not go through.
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
// A receipt whose print window was closed without printing.
inline constexpr UiText printCancelled{u"أُلغيت طباعة الوصل.", u"Impression du ticket annulée.",
                                       u"Receipt printing was cancelled."};
// A ticket longer than the printer takes.
inline constexpr UiText tooLong{u"الوصل أطول من أن يُطبع.", u"Le ticket est trop long pour être imprimé.",
                                u"The ticket is too long to print."};
// A receipt the printer did not print.
inline constexpr UiText printFailed{u"لم تطبع الطابعة: تأكد أنها مشغّلة وموصولة.",
                                    u"L’imprimante n’a pas imprimé : vérifiez qu’elle est allumée et connectée.",
                                    u"The printer did not print: check that it is on and connected."};
} // namespace receipt_preview_texts

} // namespace velmora
