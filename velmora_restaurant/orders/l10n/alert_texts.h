/*
 * Holds the fixed texts of the order alerts as compile-time constants. A UiText lists its Arabic,
 * French and English wording in that order, and a CountWords lists four Arabic forms, then two
 * French and two English ones. Since the entries are told apart by position alone, a swapped pair
 * would still compile and show the wrong language or form. In the counted texts "{n}" marks where
 * the number goes, so each form must keep it.
 */
#pragma once

#include "velmora_foundation/core/text/count_words.h"
#include "velmora_foundation/core/text/text_table.h"

#include <array>

namespace velmora {

// The texts of the order alerts: the banners above the order board and the alert settings page.
namespace alert_texts {
// The banners: the question of an own delivery, the urgent bar, the sound switch.
inline constexpr UiText yes{u"نعم", u"Oui", u"Yes"};
inline constexpr UiText no{u"لا", u"Non", u"No"};
inline constexpr UiText dismiss{u"إغلاق", u"Fermer", u"Dismiss"};
// "{count} new orders waiting", the words agreeing with the count, then urgentTap.
inline constexpr CountWords urgentWaiting{u"{n} طلب جديد بانتظارك",
                                          u"{n} طلبان جديدان بانتظارك",
                                          u"{n} طلبات جديدة بانتظارك",
                                          u"{n} طلباً جديداً بانتظارك",
                                          u"{n} nouvelle commande en attente",
                                          u"{n} nouvelles commandes en attente",
                                          u"{n} new order waiting",
                                          u"{n} new orders waiting"};
// Starts with a blank and a dash because it is joined to the end of urgentWaiting: "3 new orders
// waiting" becomes "3 new orders waiting — tap to open".
inline constexpr UiText urgentTap{u" — اضغط للفتح", u" — touchez pour ouvrir", u" — tap to open"};
inline constexpr UiText stop{u"إيقاف", u"Arrêter", u"Stop"};
// Label and state form one sentence per language, so a change of the label has to be made in
// soundOff as well.
inline constexpr UiText soundOn{u"صوت التنبيه: مفعّل", u"Son d'alerte : activé", u"Alert sound: on"};
inline constexpr UiText soundOff{u"صوت التنبيه: غير مفعّل", u"Son d'alerte : désactivé", u"Alert sound: off"};
inline constexpr UiText testSound{u"تجربة الصوت", u"Tester le son", u"Test sound"};
inline constexpr UiText enable{u"تفعيل", u"Activer", u"Enable"};

// The alert settings page.
inline constexpr UiText settingsTitle{u"إعدادات التنبيه", u"Paramètres des alertes", u"Alert settings"};
inline constexpr UiText volume{u"مستوى الصوت", u"Volume", u"Volume"};
inline constexpr UiText enableSound{u"تفعيل التنبيهات الصوتية", u"Activer les alertes sonores", u"Enable sound alerts"};
// Adjacent literals are joined into one with nothing between them, so the blank that ends the
// first French piece keeps the words apart.
inline constexpr UiText noSoundHeard{
    u"تعذّر تشغيل أي صوت على هذا الجهاز: تحقّق من مكبّرات الصوت ثم فعّل التنبيهات الصوتية.",
    u"Aucun son n'a pu être joué sur cet appareil : vérifiez les haut-parleurs, puis activez "
    u"les alertes sonores.",
    u"No sound could be played on this device: check the speakers, then enable sound alerts."};
inline constexpr UiText toneHeading{u"نغمة الطلب الجديد", u"Sonnerie de nouvelle commande", u"New-order tone"};
inline constexpr UiText toneHint{u"اضغط على نغمة لسماعها وهي تُختار. فعّل الصوت أولاً لتسمعها.",
                                 u"Touchez une sonnerie pour l'entendre et la choisir. Activez d'abord le son.",
                                 u"Tap a tone to hear it and pick it. Turn sound on first."};
// The names carry no key, so a tone is matched to its name by position. Reordering the rows
// renames tones, and adding one means changing the array size too.
inline constexpr std::array<UiText, 6> toneNames{{
    {u"كلاسيكية", u"Classique", u"Classic"},
    {u"جرس", u"Cloche", u"Bell"},
    {u"رنين صاعد", u"Carillon", u"Chime"},
    {u"ماريمبا", u"Marimba", u"Marimba"},
    {u"نبض حاد", u"Impulsion", u"Pulse"},
    {u"بوق", u"Klaxon", u"Horn"},
}};
inline constexpr UiText repeatHeading{u"تكرار النغمة القوية", u"Répétition de la sonnerie forte", u"Loud ring repeat"};
// The two minutes and the one-minute reminder are written out as words here. They do not follow
// the ringing schedule, so a change of that schedule needs a change in all three languages.
inline constexpr UiText repeatHint{
    u"تتكرر لدقيقتين من وصول الطلب ثم تخفّ إلى تذكير كل دقيقة.",
    u"Elle se répète pendant 2 minutes après l'arrivée de la commande, puis devient un rappel chaque minute.",
    u"It repeats for 2 minutes after an order arrives, then eases to a reminder every minute."};
// A number of seconds: the Arabic word takes the form of its count, the abbreviation does not change.
inline constexpr CountWords seconds{u"{n} ثانية", u"{n} ثانيتان", u"{n} ثوانٍ", u"{n} ثانية",
                                    u"{n} s",     u"{n} s",       u"{n} s",    u"{n} s"};
inline constexpr UiText quietHeading{u"ساعات الهدوء", u"Heures de silence", u"Quiet hours"};
inline constexpr UiText quietSubtitle{
    u"يُكتم الصوت في هذه الساعات؛ يبقى الشريط والعدّاد ظاهرين.",
    u"Le son est coupé pendant ces heures ; la bannière et le compteur restent visibles.",
    u"Sound is muted during these hours; the banner and counter stay visible."};
// These introduce times of day; the French therefore differs from the "Du" and "Au" that the
// history page uses for dates.
inline constexpr UiText from{u"من", u"De", u"From"};
inline constexpr UiText to{u"إلى", u"À", u"To"};
inline constexpr UiText quietWarning{
    u"تنبيه: لن يرنّ التطبيق للطلبات الجديدة في هذه الساعات. استعمله فقط حين لا تستقبل طلبات.",
    u"Attention : l'application ne sonnera pas pour les nouvelles commandes pendant ces heures. À utiliser "
    u"seulement quand vous ne prenez pas de commandes.",
    u"Warning: the app will not ring for new orders during these hours. Use only when you are not taking orders."};
} // namespace alert_texts

} // namespace velmora
