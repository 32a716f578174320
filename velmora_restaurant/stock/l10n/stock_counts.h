#pragma once

#include "velmora_foundation/core/text/count_words.h"

namespace velmora {

// The stock screens' texts that hold a count, in the form each count takes ("{n}" is the count).
namespace stock_counts {
// Materials out of stock and running low, in the materials' summary.
inline constexpr CountWords materialsOut{u"{n} نفدت",    u"{n} نفدت",     u"{n} نفدت", u"{n} نفدت",
                                         u"{n} épuisée", u"{n} épuisées", u"{n} out",  u"{n} out"};
inline constexpr CountWords materialsLow{u"{n} على وشك النفاد", u"{n} على وشك النفاد",  u"{n} على وشك النفاد",
                                         u"{n} على وشك النفاد", u"{n} bientôt épuisée", u"{n} bientôt épuisées",
                                         u"{n} running low",    u"{n} running low"};
// A number of materials (the lines of a recipe or of a purchase).
inline constexpr CountWords materials{u"{n} مادة",    u"{n} مادتان",   u"{n} مواد",     u"{n} مادة",
                                      u"{n} matière", u"{n} matières", u"{n} material", u"{n} materials"};
// How many days a stock lasts ("{n}" may have a fraction: fillShown()).
inline constexpr CountWords lastsDays{u"تكفي {n} يوم",   u"تكفي {n} يومين",  u"تكفي {n} أيام", u"تكفي {n} يوماً",
                                      u"Tient {n} jour", u"Tient {n} jours", u"Lasts {n} day", u"Lasts {n} days"};
// The days of sales the estimate averages.
inline constexpr CountWords basisDays{u"متوسط آخر {n} يوم",           u"متوسط آخر {n} يومين",
                                      u"متوسط آخر {n} أيام",          u"متوسط آخر {n} يوماً",
                                      u"Moyenne sur {n} jour",        u"Moyenne des {n} derniers jours",
                                      u"Average of the last {n} day", u"Average of the last {n} days"};
// A number of days inside a sentence (the cover of the suggested order).
inline constexpr CountWords days{u"{n} يوم",  u"{n} يومان", u"{n} أيام", u"{n} يوماً",
                                 u"{n} jour", u"{n} jours", u"{n} day",  u"{n} days"};
// The suggested order's lead time, which English writes before its noun ("3-day lead time").
inline constexpr CountWords leadDays{u"{n} يوم",  u"{n} يومان", u"{n} أيام", u"{n} يوماً",
                                     u"{n} jour", u"{n} jours", u"{n}-day",  u"{n}-day"};
// The rows an import sends.
inline constexpr CountWords importRows{u"استيراد {n} صف",  u"استيراد {n} صفين",   u"استيراد {n} صفوف",
                                       u"استيراد {n} صفاً", u"Importer {n} ligne", u"Importer {n} lignes",
                                       u"Import {n} row",  u"Import {n} rows"};
// What an import does with its rows.
inline constexpr CountWords importNew{u"{n} جديدة",    u"{n} جديدة",     u"{n} جديدة", u"{n} جديدة",
                                      u"{n} nouvelle", u"{n} nouvelles", u"{n} new",   u"{n} new"};
inline constexpr CountWords importUpdated{u"{n} محدّثة",       u"{n} محدّثة",        u"{n} محدّثة",   u"{n} محدّثة",
                                          u"{n} mise à jour", u"{n} mises à jour", u"{n} updated", u"{n} updated"};
inline constexpr CountWords importSame{u"{n} دون تغيير", u"{n} دون تغيير",  u"{n} دون تغيير", u"{n} دون تغيير",
                                       u"{n} inchangée", u"{n} inchangées", u"{n} unchanged", u"{n} unchanged"};
inline constexpr CountWords importErrors{u"{n} بها أخطاء", u"{n} بها أخطاء", u"{n} بها أخطاء",   u"{n} بها أخطاء",
                                         u"{n} en erreur", u"{n} en erreur", u"{n} with errors", u"{n} with errors"};
// The columns of an imported table that no field takes ("{cols}" names them).
inline constexpr CountWords importIgnored{u"{n} عمود لا يُستورد: {cols}",        u"{n} عمودان لا يُستوردان: {cols}",
                                          u"{n} أعمدة لا تُستورد: {cols}",       u"{n} عموداً لا يُستورد: {cols}",
                                          u"{n} colonne non importée : {cols}", u"{n} colonnes non importées : {cols}",
                                          u"{n} column not imported: {cols}",   u"{n} columns not imported: {cols}"};
// The menu items left in the old per-item stock.
inline constexpr CountWords legacyItems{
    u"لديك {n} صنف في المخزون القديم (كمية لكل صنف). انقله إلى المخزون الجديد.",
    u"لديك {n} صنفان في المخزون القديم (كمية لكل صنف). انقلهما إلى المخزون الجديد.",
    u"لديك {n} أصناف في المخزون القديم (كمية لكل صنف). انقلها إلى المخزون الجديد.",
    u"لديك {n} صنفاً في المخزون القديم (كمية لكل صنف). انقلها إلى المخزون الجديد.",
    u"Vous avez {n} article dans l’ancien stock (quantité par article). Transférez-le vers le nouveau stock.",
    u"Vous avez {n} articles dans l’ancien stock (quantité par article). Transférez-les vers le nouveau stock.",
    u"You have {n} item in the old stock (quantity per item). Move it to the new stock.",
    u"You have {n} items in the old stock (quantity per item). Move them to the new stock."};
// What the move of the old stock did.
inline constexpr CountWords legacyMoved{u"نُقل {n} صنف.",    u"نُقل {n} صنفان.",         u"نُقلت {n} أصناف.",
                                        u"نُقل {n} صنفاً.",   u"{n} article transféré.", u"{n} articles transférés.",
                                        u"{n} item moved.", u"{n} items moved."};
inline constexpr CountWords legacyHidden{u"{n} يبقى مخفياً (نفد)",        u"{n} يبقيان مخفيين (نفدا)",
                                         u"{n} تبقى مخفية (نفدت)",       u"{n} تبقى مخفية (نفدت)",
                                         u"{n} reste masqué (épuisé)",   u"{n} restent masqués (épuisés)",
                                         u"{n} stays hidden (sold out)", u"{n} stay hidden (sold out)"};
inline constexpr CountWords legacyRenamed{u"{n} أُعيدت تسميته",  u"{n} أُعيدت تسميتهما", u"{n} أُعيدت تسميتها",
                                          u"{n} أُعيدت تسميتها", u"{n} renommé",        u"{n} renommés",
                                          u"{n} renamed",       u"{n} renamed"};
// The menu items a combo is linked to.
inline constexpr CountWords comboLinks{u"مربوطة بـ {n} صنف",  u"مربوطة بـ {n} صنفين", u"مربوطة بـ {n} أصناف",
                                       u"مربوطة بـ {n} صنفاً", u"Lié à {n} article",   u"Lié à {n} articles",
                                       u"Linked to {n} item", u"Linked to {n} items"};
} // namespace stock_counts

} // namespace velmora
