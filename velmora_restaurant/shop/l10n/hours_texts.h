/*
 * Provides the wording for two related settings, the weekly opening periods and the exceptional
 * closures, each with its own notes and save messages. The constants hold Arabic, French and
 * English in that order and carry no state. `range` is the one template among them; the others are
 * complete as written.
 */
#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

// The texts of the weekly hours and closures page and its reason dialog.
namespace hours_texts {
inline constexpr UiText title{u"ساعات العمل الأسبوعية", u"Horaires hebdomadaires", u"Weekly opening hours"};
// The empty week is a special case: switching off the last open day makes the restaurant always
// open by this text, not always closed. Closing for certain days is what the closures are for.
inline constexpr UiText note{
    u"بلا أي يوم مفتوح يعني مفتوحاً دائماً. خارج هذه الساعات لا يستقبل المطعم طلبات جديدة.",
    u"Sans aucun jour ouvert = toujours ouvert. Hors de ces horaires, aucune nouvelle commande.",
    u"With no open days the restaurant is always open. Outside these hours no new orders "
    u"arrive."};
inline constexpr UiText from{u"من", u"De", u"From"};
inline constexpr UiText to{u"إلى", u"À", u"To"};
// Matches the model of `WeeklyHours`, where a day can have a second period only while it has a
// first, and adding one starts it at 18:00 to 23:00.
inline constexpr UiText secondPeriod{u"الفترة الثانية", u"2e plage", u"Second period"};
inline constexpr UiText removeSecond{u"حذف الفترة الثانية", u"Supprimer la 2e plage", u"Remove second period"};
inline constexpr UiText addSecond{u"إضافة فترة ثانية", u"Ajouter une 2e plage", u"Add a second period"};
// Only equal times are refused. 18:00 to 02:00 is valid and runs past midnight, while 09:00 to
// 09:00 is not, which is why the text says "differ" and not "be later".
inline constexpr UiText invalid{u"وقت الإغلاق يجب أن يختلف عن الفتح.", u"La fermeture doit différer de l'ouverture.",
                                u"Closing must differ from opening."};
inline constexpr UiText saved{u"تم حفظ ساعات العمل.", u"Horaires enregistrés.", u"Opening hours saved."};
inline constexpr UiText closuresTitle{u"عطل استثنائية", u"Jours de fermeture exceptionnels", u"Exceptional closures"};
// The time zone is named because a closure is a whole date, and the device's own date may differ
// from the one in Algiers.
inline constexpr UiText closuresNote{
    u"في أيام العطلة لا يستقبل المطعم طلبات، ويظهر مغلقاً للزبائن. التواريخ بتوقيت الجزائر.",
    u"Pendant ces jours le restaurant ne reçoit aucune commande et apparaît fermé. Dates à l'heure d'Alger.",
    u"On these days the restaurant takes no orders and shows as closed. Dates in Algiers time."};
inline constexpr UiText noClosures{u"لا عطل مضافة.", u"Aucune fermeture ajoutée.", u"No closures added."};
// Both placeholders appear in all three languages and are filled in by name, so a translation may
// move them but has to keep `{from}` and `{to}` spelled exactly so.
inline constexpr UiText range{u"من {from} إلى {to}", u"Du {from} au {to}", u"From {from} to {to}"};
inline constexpr UiText deleteClosure{u"حذف العطلة", u"Supprimer la fermeture", u"Delete closure"};
inline constexpr UiText addClosure{u"إضافة عطلة", u"Ajouter une fermeture", u"Add a closure"};
inline constexpr UiText closureSaved{u"حُفظت العطلة.", u"Fermeture enregistrée.", u"Closure saved."};
inline constexpr UiText closureDeleted{u"حُذفت العطلة.", u"Fermeture supprimée.", u"Closure deleted."};
inline constexpr UiText reasonTitle{u"سبب العطلة (اختياري)", u"Motif (facultatif)", u"Reason (optional)"};
inline constexpr UiText reasonHint{u"مثال: عيد، جرد، صيانة", u"Ex. : Aïd, inventaire, travaux",
                                   u"e.g. Eid, stocktake, works"};
inline constexpr UiText saveClosure{u"حفظ العطلة", u"Enregistrer", u"Save closure"};
} // namespace hours_texts

} // namespace velmora
