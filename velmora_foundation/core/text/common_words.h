#pragma once

#include "velmora_foundation/core/text/count_words.h"
#include "velmora_foundation/core/text/text_table.h"

namespace velmora::words {

// The words that screens of every feature share, one form per language, so that a button reads the
// same on every screen. A feature table that is read by key keeps its key and takes its text from
// here: {u"cancel", words::cancel}.

// Buttons.
inline constexpr UiText cancel{u"إلغاء", u"Annuler", u"Cancel"};
inline constexpr UiText save{u"حفظ", u"Enregistrer", u"Save"};
// The title of the window that asks where to save a file (the toolkit's own Arabic title is garbled).
inline constexpr UiText saveFileTitle{u"حفظ الملف", u"Enregistrer le fichier", u"Save the file"};
inline constexpr UiText close{u"إغلاق", u"Fermer", u"Close"};
inline constexpr UiText retry{u"إعادة المحاولة", u"Réessayer", u"Retry"};
inline constexpr UiText ok{u"حسناً", u"OK", u"OK"};
inline constexpr UiText confirm{u"تأكيد", u"Confirmer", u"Confirm"};
inline constexpr UiText back{u"رجوع", u"Retour", u"Back"};
inline constexpr UiText remove{u"حذف", u"Supprimer", u"Remove"};
inline constexpr UiText edit{u"تعديل", u"Modifier", u"Edit"};
inline constexpr UiText refresh{u"تحديث", u"Actualiser", u"Refresh"};
inline constexpr UiText done{u"تم", u"Terminé", u"Done"};
inline constexpr UiText dismiss{u"تجاهل", u"Ignorer", u"Dismiss"};
inline constexpr UiText details{u"التفاصيل", u"Détails", u"Details"};
inline constexpr UiText accept{u"قبول", u"Accepter", u"Accept"};
inline constexpr UiText reject{u"رفض", u"Refuser", u"Reject"};

// States and labels.
inline constexpr UiText loading{u"جارٍ التحميل…", u"Chargement…", u"Loading…"};
inline constexpr UiText total{u"المجموع", u"Total", u"Total"};
inline constexpr UiText discount{u"تخفيض", u"Remise", u"Discount"};
inline constexpr UiText quantity{u"الكمية", u"Quantité", u"Quantity"};
inline constexpr UiText free{u"مجاني", u"Gratuit", u"Free"};
inline constexpr UiText reason{u"السبب", u"Motif", u"Reason"};
inline constexpr UiText otherReason{u"سبب آخر", u"Autre motif", u"Other reason"};
inline constexpr UiText newOrder{u"طلب جديد", u"Nouvelle commande", u"New order"};
inline constexpr UiText preparing{u"قيد التحضير", u"En préparation", u"Preparing"};
inline constexpr UiText ready{u"جاهز", u"Prêt", u"Ready"};
inline constexpr UiText reports{u"التقارير", u"Rapports", u"Reports"};
// The order types.
inline constexpr UiText pickup{u"استلام", u"À emporter", u"Pickup"};
inline constexpr UiText dineIn{u"من الطاولة", u"Sur table", u"Dine-in"};
inline constexpr UiText delivery{u"توصيل", u"Livraison", u"Delivery"};
// A number of orders, the word agreeing with the count.
inline constexpr CountWords orders{u"{n} طلب",      u"{n} طلبان",     u"{n} طلبات", u"{n} طلباً",
                                   u"{n} commande", u"{n} commandes", u"{n} order", u"{n} orders"};
// Written before a table's label ("Table 4").
inline constexpr UiText tablePrefix{u"الطاولة ", u"Table ", u"Table "};
// Written after a number of minutes ("12 min").
inline constexpr UiText minutesSuffix{u" د", u" min", u" min"};
// The days of the week from Sunday, the first day of the week here.
inline constexpr UiText weekdays[7]{{u"الأحد", u"Dimanche", u"Sunday"},  {u"الاثنين", u"Lundi", u"Monday"},
                                    {u"الثلاثاء", u"Mardi", u"Tuesday"}, {u"الأربعاء", u"Mercredi", u"Wednesday"},
                                    {u"الخميس", u"Jeudi", u"Thursday"},  {u"الجمعة", u"Vendredi", u"Friday"},
                                    {u"السبت", u"Samedi", u"Saturday"}};
// The window title and the program's name on the sign-in screen.
inline constexpr UiText appTitle{u"VELMORA للمطاعم", u"VELMORA Restaurant", u"VELMORA Restaurant"};

// The messages of a request that failed, where a screen has nothing more precise to say.
inline constexpr UiText errorNetwork{u"تعذّر الاتصال بالخادم. تأكد أنه يعمل.",
                                     u"Impossible de joindre le serveur. Vérifiez qu'il est démarré.",
                                     u"Cannot reach the server. Make sure it is running."};
inline constexpr UiText errorForbidden{u"ليست لك صلاحية هذا الإجراء.",
                                       u"Vous n'avez pas le droit d'effectuer cette action.",
                                       u"You are not allowed to do this."};
inline constexpr UiText errorUnexpected{u"حدث خطأ غير متوقع.", u"Une erreur inattendue est survenue.",
                                        u"An unexpected error occurred."};
// A refusal of the platform because the restaurant's plan locks the feature, and the button to the
// plan page that goes with it for those who may change the plan.
inline constexpr UiText errorPlanLocked{u"هذه الميزة مقفلة في باقتك.",
                                        u"Cette fonctionnalité est verrouillée dans votre forfait.",
                                        u"This feature is locked in your plan."};
inline constexpr UiText seePlan{u"عرض باقتي", u"Voir mon forfait", u"See my plan"};
inline constexpr UiText errorActionFailed{u"تعذّر تنفيذ الإجراء. حاول مرة أخرى.", u"Action impossible. Réessayez.",
                                          u"Could not do that. Try again."};

// Saving a printable page that no browser could open.
inline constexpr UiText savePage{u"حفظ الصفحة", u"Enregistrer la page", u"Save the page"};
inline constexpr UiText pageSaved{u"حُفظت الصفحة: افتحها في متصفح لطباعتها.",
                                  u"Page enregistrée : ouvrez-la dans un navigateur pour l'imprimer.",
                                  u"Page saved: open it in a web browser to print it."};
inline constexpr UiText pageNotSaved{u"تعذّر حفظ الصفحة.", u"La page n'a pas pu être enregistrée.",
                                     u"Could not save the page."};
// A picture chosen on the computer that is no file to read (a pipe, a device) or that did not come
// off its disk or share in time.
inline constexpr UiText pictureUnreadable{u"تعذّرت قراءة الصورة في الوقت المحدد: اختر صورة أخرى",
                                          u"La photo n'a pas pu être lue à temps : choisissez-en une autre",
                                          u"The picture could not be read in time: choose another one"};

// Every shared word by its name, for the checks that go through all of them.
inline constexpr KeyedText all[] = {
    {u"cancel", cancel},
    {u"save", save},
    {u"saveFileTitle", saveFileTitle},
    {u"close", close},
    {u"retry", retry},
    {u"ok", ok},
    {u"confirm", confirm},
    {u"back", back},
    {u"remove", remove},
    {u"edit", edit},
    {u"refresh", refresh},
    {u"done", done},
    {u"dismiss", dismiss},
    {u"details", details},
    {u"accept", accept},
    {u"reject", reject},
    {u"loading", loading},
    {u"total", total},
    {u"discount", discount},
    {u"quantity", quantity},
    {u"free", free},
    {u"reason", reason},
    {u"otherReason", otherReason},
    {u"newOrder", newOrder},
    {u"preparing", preparing},
    {u"ready", ready},
    {u"reports", reports},
    {u"pickup", pickup},
    {u"dineIn", dineIn},
    {u"delivery", delivery},
    {u"tablePrefix", tablePrefix},
    {u"minutesSuffix", minutesSuffix},
    {u"sunday", weekdays[0]},
    {u"monday", weekdays[1]},
    {u"tuesday", weekdays[2]},
    {u"wednesday", weekdays[3]},
    {u"thursday", weekdays[4]},
    {u"friday", weekdays[5]},
    {u"saturday", weekdays[6]},
    {u"appTitle", appTitle},
    {u"errorNetwork", errorNetwork},
    {u"errorForbidden", errorForbidden},
    {u"errorUnexpected", errorUnexpected},
    {u"errorActionFailed", errorActionFailed},
    {u"savePage", savePage},
    {u"pageSaved", pageSaved},
    {u"pageNotSaved", pageNotSaved},
    {u"pictureUnreadable", pictureUnreadable},
    {u"errorPlanLocked", errorPlanLocked},
    {u"seePlan", seePlan},
};

} // namespace velmora::words
