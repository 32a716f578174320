/*
 * Holds the wording of the auto-accept settings in Arabic, French and English, in that order
 * within each entry. The entries are compile-time constants without state, so code can read them
 * straight from the namespace. Limits quoted in the wording are plain text, not computed from a
 * check.
 */
#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

// The texts of the auto-accept page.
namespace auto_accept_texts {
inline constexpr UiText title{u"القبول التلقائي", u"Acceptation automatique", u"Auto-accept"};
// Adjacent literals join into one text and only a comma starts the next language, so "En mode "
// has to keep its trailing space before "rush".
inline constexpr UiText note{
    u"يُقبل الطلب آلياً فقط إذا تحققت كل الشروط أدناه. في وضع الضغط يتوقف القبول الآلي ويقرر المطعم بنفسه.",
    u"Une commande n'est acceptée automatiquement que si toutes les conditions ci-dessous sont remplies. En mode "
    u"rush, c'est vous qui décidez.",
    u"An order is auto-accepted only when every condition below holds. In rush mode auto-accept pauses and you "
    u"decide."};
inline constexpr UiText enable{u"تفعيل القبول التلقائي", u"Activer l'acceptation automatique", u"Turn on auto-accept"};
inline constexpr UiText maxOrder{u"أقصى قيمة للطلب (اختياري)", u"Montant maximum de la commande (facultatif)",
                                 u"Maximum order value (optional)"};
// An empty field means no limit at all, not a limit of zero.
inline constexpr UiText maxOrderHelp{u"الطلبات الأصغر فقط. بلا رقم = كل القيم.",
                                     u"Seulement les petites commandes. Vide = tous les montants.",
                                     u"Small orders only. Empty = any value."};
inline constexpr UiText maxActive{u"أقصى عدد طلبات قيد التنفيذ (اختياري)",
                                  u"Nombre max de commandes en cours (facultatif)",
                                  u"Maximum orders in progress (optional)"};
// Reaching the number already stops auto-accept: with 5 entered, the wording rules it out at 5
// orders in progress, not first at 6.
inline constexpr UiText maxActiveHelp{u"خارج الذروة: لا قبول آلي إن بلغ العدد هذا الحد.",
                                      u"Hors rush : pas d'acceptation automatique si ce nombre est atteint.",
                                      u"Off-peak: no auto-accept once this many are in progress."};
inline constexpr UiText prep{u"وقت التحضير المسجَّل عند القبول الآلي", u"Temps de préparation enregistré",
                             u"Prep time recorded on auto-accept"};
inline constexpr UiText minutes{u"دقيقة", u"min", u"min"};
inline constexpr UiText types{u"أنواع الطلبات المشمولة", u"Types de commande concernés", u"Order types included"};
// The ranges 1–240 and 1–100 are spelled out in each language, so a changed limit has to be edited
// three times here.
inline constexpr UiText invalid{
    u"تحقق من القيم: وقت التحضير من 1 إلى 240، والحد الأقصى للطلبات من 1 إلى 100، واختر نوعاً واحداً على الأقل.",
    u"Vérifiez : préparation 1–240, commandes en cours 1–100, au moins un type.",
    u"Check values: prep 1–240, in-progress 1–100, at least one type."};
inline constexpr UiText saved{u"حُفظت الإعدادات.", u"Paramètres enregistrés.", u"Settings saved."};
} // namespace auto_accept_texts

} // namespace velmora
