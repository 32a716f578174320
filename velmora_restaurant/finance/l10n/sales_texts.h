/*
 * Holds fixed interface texts as compile-time constants, each with its Arabic, French and English
 * wording in that order. The order is positional, so a swapped pair would compile and show the
 * wrong language. Being inline, each constant is one object however many sources include it. Two
 * entries are taken from the shared word list instead of being written here.
 */
#pragma once

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/text_table.h"

// The texts of the Sales page, of its CSV and printable exports, and of the all-restaurants report.
namespace velmora::sales_texts {

// The page.
inline constexpr UiText exportPdf{u"تصدير PDF", u"Exporter en PDF", u"Export PDF"};
inline constexpr UiText exportCsv{u"تصدير CSV", u"Exporter CSV", u"Export CSV"};
// Arabic has the same word here and in `day` below, but French and English differ (“Today” against
// “Day”), so the two entries cannot be merged.
inline constexpr UiText today{u"اليوم", u"Aujourd'hui", u"Today"};
// The length is part of the wording and not a placeholder: a range of another length needs new
// text in all three languages. The same holds for the 30 days and 12 weeks below.
inline constexpr UiText week{u"آخر 7 أيام", u"7 derniers jours", u"Last 7 days"};
inline constexpr UiText month{u"آخر 30 يوماً", u"30 derniers jours", u"Last 30 days"};
inline constexpr UiText weeks12{u"آخر 12 أسبوعاً", u"12 dernières semaines", u"Last 12 weeks"};
inline constexpr UiText custom{u"فترة محددة", u"Période", u"Custom range"};
// These two name a way of grouping; the column headings for the same choice are `day` and
// `weekStart`.
inline constexpr UiText byDay{u"بالأيام", u"Par jour", u"By day"};
inline constexpr UiText byWeek{u"بالأسابيع", u"Par semaine", u"By week"};
inline constexpr UiText sales{u"المبيعات", u"Ventes", u"Sales"};
inline constexpr UiText orders{u"الطلبات", u"Commandes", u"Orders"};
// The French is the usual trade term, literally “average basket”, and not a word-for-word
// translation.
inline constexpr UiText averageOrder{u"متوسط الطلب", u"Panier moyen", u"Average order"};
// The French forms here and in `cancelled` are feminine plural to agree with “commandes”, so they
// do not suit a masculine noun.
inline constexpr UiText rejected{u"مرفوض", u"Refusées", u"Rejected"};
inline constexpr UiText cancelled{u"ملغى", u"Annulées", u"Cancelled"};
inline constexpr UiText topItems{u"الأكثر طلباً", u"Les plus commandés", u"Top items"};
inline constexpr UiText empty{u"لا مبيعات في هذه الفترة.", u"Aucune vente sur cette période.",
                              u"No sales in this period."};
// This has to agree with the weeks the report is grouped by, whose first day is shown under
// `weekStart`.
inline constexpr UiText mondayNote{u"الأسبوع يبدأ الاثنين", u"La semaine commence le lundi", u"Weeks start on Monday"};
// The roles are spelled out in the text, so a change in who may read reports means rewording all
// three languages.
inline constexpr UiText forbidden{u"التقارير للمالك والمدير فقط.",
                                  u"Les rapports sont réservés au propriétaire et au gérant.",
                                  u"Reports are for the owner and manager only."};
inline constexpr UiText loadFailed{u"تعذّر تحميل التقرير.", u"Impossible de charger le rapport.",
                                   u"Could not load the report."};
inline constexpr UiText customHelp{u"اختر أول يوم ثم آخر يوم في الفترة.",
                                   u"Choisissez le premier puis le dernier jour de la période.",
                                   u"Choose the first day, then the last day of the period."};
inline constexpr UiText tryAgain{u"إعادة المحاولة", u"Réessayer", u"Try again"};
// The dash is the same in each language. The printable page writes its own literal for a missing
// average, so changing this one does not change that one.
inline constexpr UiText none{u"—", u"—", u"—"};

// The exports' labels.
inline constexpr UiText day{u"اليوم", u"Jour", u"Day"};
inline constexpr UiText weekStart{u"بداية الأسبوع", u"Début de semaine", u"Week start"};
// A copy of the shared word: rewording it in `words` changes it here too. `total` works the same
// way.
inline constexpr UiText quantity = words::quantity;
inline constexpr UiText item{u"الصنف", u"Article", u"Item"};
inline constexpr UiText total = words::total;
// This tells the reader how the figures are defined: an accepted order with 1000 of items and 200
// of delivery counts as 1000. It must change if that definition does. The split literals join into
// one string, so the space before each closing quote keeps the words apart.
inline constexpr UiText note{u"المبيعات = مجموع أسعار الأصناف دون التوصيل للطلبات المقبولة غير المرفوضة وغير الملغاة.",
                             u"Ventes = total des articles hors livraison des commandes acceptées, non refusées et "
                             u"non annulées.",
                             u"Sales = items total excluding delivery for accepted orders that were not rejected or "
                             u"cancelled."};
inline constexpr UiText reportTitle{u"تقرير المبيعات", u"Rapport des ventes", u"Sales report"};

// The exports' messages.
inline constexpr UiText downloaded{u"نُزِّل الملف.", u"Fichier téléchargé.", u"File downloaded."};
inline constexpr UiText downloadFailed{u"تعذّر تنزيل الملف.", u"Échec du téléchargement.",
                                       u"Could not download the file."};
inline constexpr UiText exportUnavailable{
    u"الطباعة والتنزيل متاحان في نسخة الويب فقط حالياً.",
    u"L’impression et le téléchargement sont disponibles sur la version web uniquement pour l’instant.",
    u"Printing and download are available in the web version only for now."};
// Each language keeps its own quotation marks around the name of the print option.
inline constexpr UiText printFailed{
    u"تعذّر فتح نافذة الطباعة. اسمح بالنوافذ المنبثقة ثم اختر «حفظ بصيغة PDF».",
    u"Impossible d'ouvrir l'impression. Autorisez les pop-ups puis choisissez « Enregistrer au format PDF ».",
    u"Could not open the print window. Allow pop-ups, then choose “Save as PDF”."};

// The all-restaurants report.
inline constexpr UiText allRestaurants{u"تقارير كل المطاعم", u"Rapports de tous les restaurants",
                                       u"All restaurants reports"};
inline constexpr UiText totalSales{u"مجموع المبيعات", u"Ventes totales", u"Total sales"};
// Says that the sum covers only part of the restaurants; `unavailable` is the wording for figures
// that could not be had.
inline constexpr UiText incomplete{u"تعذّر جلب أرقام بعض المطاعم، والمجموع ناقص.",
                                   u"Les chiffres de certains restaurants sont indisponibles : le total est incomplet.",
                                   u"Some restaurants' figures are unavailable, so the total is incomplete."};
inline constexpr UiText unavailable{u"تعذّر جلب الأرقام", u"Chiffres indisponibles", u"Figures unavailable"};

} // namespace velmora::sales_texts
