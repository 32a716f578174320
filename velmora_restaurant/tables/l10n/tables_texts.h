/*
 * Holds the wording of the tables page, its dialogs and its stickers as compile-time constants,
 * each in Arabic, French and English in that order. Code names a constant directly, so a
 * misspelled name fails to compile, unlike a text key. The inner namespace keeps short names such
 * as free and add apart from the rest of velmora. The marks in braces are filled in by the code
 * that shows the text and must be the same in all three languages.
 */
#pragma once

#include "velmora_foundation/core/text/count_words.h"
#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

// The texts of the tables and QR codes page, its dialogs and its stickers.
namespace tables_texts {
inline constexpr UiText title{u"إدارة الطاولات ورموز QR", u"Gestion des tables et codes QR",
                              u"Manage tables & QR codes"};
inline constexpr UiText noAccess{u"ليست لديك صلاحية لهذه الشاشة.", u"Vous n’avez pas accès à cet écran.",
                                 u"You do not have access to this screen."};
inline constexpr UiText loadError{u"تعذّر تحميل الطاولات.", u"Impossible de charger les tables.",
                                  u"Could not load tables."};
inline constexpr UiText allSections{u"كل الأقسام", u"Toutes les zones", u"All sections"};
inline constexpr UiText add{u"إضافة طاولة", u"Ajouter une table", u"Add table"};
inline constexpr UiText printAll{u"طباعة كل الرموز", u"Imprimer tous les codes", u"Print all codes"};
inline constexpr UiText noTables{u"لا طاولات بعد. أضف أولى طاولاتك لتحصل على رمزها.",
                                 u"Aucune table. Ajoutez la première pour obtenir son code.",
                                 u"No tables yet. Add your first table to get its code."};
// This and the next three constants word the four TableStatus values, in the order of that enum.
inline constexpr UiText free{u"فارغة", u"Libre", u"Free"};
inline constexpr UiText occupied{u"مشغولة", u"Occupée", u"Occupied"};
// Worded apart from the live board, which has its own text for a table waiting for the bill; a
// change here does not reach it.
inline constexpr UiText bill{u"طلب الحساب", u"Addition demandée", u"Bill requested"};
// The live table board's "tb_reserved" entry uses this same constant, so a change here shows on
// both screens.
inline constexpr UiText reserved{u"محجوزة", u"Réservée", u"Reserved"};
// The forms go by position: four for Arabic, then two each for French and English. Arabic words
// one, two, a few and many differently: 3 to 10 take the plural, while 11 takes a singular form
// with another ending.
inline constexpr CountWords seats{u"{n} شخص",   u"{n} شخصان",  u"{n} أشخاص", u"{n} شخصاً",
                                  u"{n} place", u"{n} places", u"{n} seat",  u"{n} seats"};
inline constexpr UiText minutes{u"{m} د", u"{m} min", u"{m} min"};
inline constexpr UiText waiter{u"ينادي النادل", u"Appelle le serveur", u"Calling waiter"};
// {state} takes a text already in the reader's language, such as the one for a free table: label 5
// then reads "Table 5 — Free" in English.
inline constexpr UiText cardLabel{u"الطاولة {label} — {state}", u"Table {label} — {state}", u"Table {label} — {state}"};
inline constexpr UiText panelTitle{u"طاولة {label} · رمز QR", u"Table {label} · code QR", u"Table {label} · QR code"};
inline constexpr UiText panelNote{
    u"الرمز مرتبط بالطاولة {label} فقط، ولا يعمل خارج المطعم.",
    u"Ce code est lié à la table {label} uniquement et ne fonctionne pas hors du restaurant.",
    u"This code is tied to table {label} only and does not work outside the restaurant."};
inline constexpr UiText printOne{u"طباعة ملصق الطاولة", u"Imprimer l’autocollant", u"Print table sticker"};
inline constexpr UiText download{u"تنزيل", u"Télécharger", u"Download"};
// This and the next two constants name the three figures of TableStats, in the order of its
// fields.
inline constexpr UiText ordersToday{u"طلبات عبر QR اليوم", u"Commandes QR aujourd’hui", u"QR orders today"};
inline constexpr UiText signups{u"زبائن سجّلوا من QR", u"Clients inscrits via QR", u"Customers who signed up via QR"};
inline constexpr UiText average{u"متوسط الفاتورة (QR)", u"Addition moyenne (QR)", u"Average bill (QR)"};
// The same dash in each language; being a UiText, it can stand wherever a translated text is
// expected.
inline constexpr UiText noValue{u"—", u"—", u"—"};
inline constexpr UiText replace{u"تغيير الرمز", u"Remplacer le code", u"Replace code"};
// Asked because the change reaches beyond the screen: stickers already on the tables stop working
// until new ones are printed.
inline constexpr UiText replaceQuestion{
    u"سيتوقف الرمز المطبوع الحالي عن العمل ويلزم طباعة ملصق جديد. متابعة؟",
    u"Le code imprimé cessera de fonctionner et il faudra un nouvel autocollant. Continuer ?",
    u"The printed code will stop working and you will need a new sticker. Continue?"};
// A name is as good as a number here, which is why DineTable keeps the label as text.
inline constexpr UiText labelField{u"رقم أو اسم الطاولة", u"Numéro ou nom de la table", u"Table number or name"};
inline constexpr UiText seatsField{u"عدد المقاعد", u"Places", u"Seats"};
inline constexpr UiText sectionField{u"القسم (اختياري)", u"Zone (facultatif)", u"Section (optional)"};
// Words the case that mapTablesError reports as TablesError::exists.
inline constexpr UiText exists{u"توجد طاولة بهذا الاسم.", u"Une table porte déjà ce nom.",
                               u"A table with this name exists."};
// Words the case of TablesError::inProgress; the sentence has no table name in it, so it needs to
// be shown where the table is clear.
inline constexpr UiText inProgress{u"عليها طلبات لم تكتمل بعد.", u"Des commandes sont encore en cours.",
                                   u"It has orders still in progress."};
// Names no cause, so it fits a failure that has no wording of its own.
inline constexpr UiText failed{u"تعذّر تنفيذ الإجراء، حاول مرة أخرى.", u"Action impossible, réessayez.",
                               u"The action failed, please try again."};
// A sticker page that could not be opened for printing.
inline constexpr UiText printFailed{u"منع المتصفح فتح نافذة الطباعة، اسمح بالنوافذ المنبثقة.",
                                    u"Le navigateur a bloqué la fenêtre d’impression ; autorisez les pop-ups.",
                                    u"The browser blocked the print window; allow pop-ups."};
inline constexpr UiText testRun{u"الطباعة والتنزيل متاحان في نسخة الويب فقط حالياً.",
                                u"L’impression et le téléchargement sont disponibles sur la version web uniquement "
                                u"pour l’instant.",
                                u"Printing and download are available in the web version only for now."};
// Printed for guests, so it carries the table's label without the QR wording that panelTitle adds
// for staff.
inline constexpr UiText stickerTable{u"طاولة {label}", u"Table {label}", u"Table {label}"};
inline constexpr UiText stickerScan{u"امسح الرمز واطلب من طاولتك", u"Scannez pour commander à votre table",
                                    u"Scan to order from your table"};
} // namespace tables_texts

} // namespace velmora
