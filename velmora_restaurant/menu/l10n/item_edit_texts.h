/*
 * Holds the labels, hints and notices of the item editor as compile-time constants, so they need
 * no source file and no loading step. Each constant gives its Arabic, French and English wording
 * in that fixed order; only the position marks the language, so swapped strings would still
 * compile and show up in the wrong one. Some texts state limits that the messages of issueText
 * state as well, such as 1 to 90 for a discount, and both places must change together.
 */
#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

// The texts of the item editor page and its sections.
namespace item_edit_texts {
inline constexpr UiText newItem{u"صنف جديد", u"Nouveau plat", u"New item"};
inline constexpr UiText editItem{u"تعديل الصنف", u"Modifier le plat", u"Edit item"};
// The example stays in Arabic in all three wordings because the field expects the Arabic section
// name, whatever language the editor is shown in.
inline constexpr UiText category{u"القسم بالعربية (مثل: بيتزا)", u"Rubrique en arabe (ex. : بيتزا)",
                                 u"Section in Arabic (e.g. بيتزا)"};
inline constexpr UiText categoryFr{u"القسم بالفرنسية (اختياري)", u"Rubrique en français (facultatif)",
                                   u"Section in French (optional)"};
inline constexpr UiText categoryEn{u"القسم بالإنجليزية (اختياري)", u"Rubrique en anglais (facultatif)",
                                   u"Section in English (optional)"};
// Warns that a translation reaches beyond the item being edited: the section is shared, so
// changing its French name here changes it for the other items in it.
inline constexpr UiText categoryHint{
    u"ترجمة القسم تسري على كل أصنافه، وتظهر للزبون حسب لغته (وإلا بالعربية).",
    u"La traduction de la rubrique s’applique à tous ses plats et s’affiche selon la langue du client (sinon en "
    u"arabe).",
    u"The section translation applies to all its items and is shown in the customer’s language (Arabic otherwise)."};
inline constexpr UiText itemType{u"نوع الصنف", u"Type d’article", u"Item type"};
// The item type is stated as required here, and issueText has a message for leaving it out.
inline constexpr UiText itemTypeHint{
    u"إجباري. صورة نوعه تظهر للزبون إن لم تكن للصنف صورة.",
    u"Obligatoire. La photo de son type s’affiche au client si l’article n’a pas de photo.",
    u"Required. Its type’s photo is shown to customers when the item has no photo."};
// Unlike the French and English labels below, this one carries no "optional", in line with the
// message that demands an Arabic name.
inline constexpr UiText nameAr{u"الاسم بالعربية", u"Nom en arabe", u"Name in Arabic"};
inline constexpr UiText nameFr{u"الاسم بالفرنسية (اختياري)", u"Nom en français (facultatif)",
                               u"Name in French (optional)"};
inline constexpr UiText nameEn{u"الاسم بالإنجليزية (اختياري)", u"Nom en anglais (facultatif)",
                               u"Name in English (optional)"};
inline constexpr UiText descAr{u"الوصف بالعربية", u"Description en arabe", u"Description in Arabic"};
inline constexpr UiText descFr{u"الوصف بالفرنسية", u"Description en français", u"Description in French"};
inline constexpr UiText descEn{u"الوصف بالإنجليزية", u"Description en anglais", u"Description in English"};
inline constexpr UiText photos{u"صور الصنف", u"Photos de l'article", u"Item photos"};
// The order of the photos matters, as the first is the main one. The Arabic wording quotes the
// save button by its label, so renaming that button means editing this text too. The accepted
// formats and the 5 MB limit are plain text here and follow no constant.
inline constexpr UiText photosHint{
    u"الصورة الأولى هي الرئيسية. JPEG أو PNG أو WEBP حتى 5 ميغابايت. تُحفظ مع الصنف عند الضغط على «حفظ».",
    u"La première photo est la principale. JPEG, PNG ou WEBP jusqu'à 5 Mo. Enregistrée avec l'article.",
    u"The first photo is the main one. JPEG, PNG or WEBP up to 5 MB. Saved with the item."};
inline constexpr UiText photosUnavailable{u"رفع الصور متاح على الويب الآن",
                                          u"L'envoi de photos est disponible sur le web pour l'instant",
                                          u"Photo upload is web-only for now"};
inline constexpr UiText sizes{u"الأحجام والأسعار", u"Tailles et prix", u"Sizes and prices"};
inline constexpr UiText groups{u"الخيارات والإضافات", u"Options et suppléments", u"Options and extras"};
inline constexpr UiText groupsHint{u"مجموعة مثل: الصلصة (اختيار واحد) أو الإضافات (مدفوعة).",
                                   u"Un groupe, par ex. : Sauce (un seul choix) ou Suppléments (payants).",
                                   u"A group such as Sauce (pick one) or Extras (paid)."};
// Ends with a colon because the problems to fix are meant to follow it.
inline constexpr UiText issuesTitle{u"صحّح ما يلي قبل الحفظ:", u"Corrigez ce qui suit avant d'enregistrer :",
                                    u"Fix the following before saving:"};
inline constexpr UiText saved{u"تم الحفظ.", u"Enregistré.", u"Saved."};

// Sizes and option groups.
inline constexpr UiText sizeName{u"اسم الحجم", u"Nom de la taille", u"Size name"};
// The currency is part of the label, so the field itself needs only the number, such as 750 or
// 750,50.
inline constexpr UiText price{u"السعر (دج)", u"Prix (DA)", u"Price (DA)"};
inline constexpr UiText addSize{u"إضافة حجم", u"Ajouter une taille", u"Add size"};
inline constexpr UiText groupName{u"اسم المجموعة", u"Nom du groupe", u"Group name"};
// A minimum of 0 makes the group optional. By the message for group limits, a group with 3 options
// can ask for at most 3, and for no more than its maximum.
inline constexpr UiText groupMin{u"أقل عدد يختاره الزبون (0 = اختياري)",
                                 u"Minimum choisi par le client (0 = facultatif)",
                                 u"Minimum the customer picks (0 = optional)"};
// The same message wants at least 1 here, so 0 means "optional" only in the minimum field.
inline constexpr UiText groupMax{u"أكثر عدد يختاره الزبون", u"Maximum choisi par le client",
                                 u"Maximum the customer picks"};
inline constexpr UiText optionName{u"اسم الخيار", u"Nom de l'option", u"Option name"};
// 0 is a valid price for an option and means free, whereas the message for sizes asks for a price
// above 0.
inline constexpr UiText optionPrice{u"السعر (دج، 0 = مجاني)", u"Prix (DA, 0 = gratuit)", u"Price (DA, 0 = free)"};
inline constexpr UiText addOption{u"إضافة خيار", u"Ajouter une option", u"Add option"};
inline constexpr UiText addGroup{u"إضافة مجموعة", u"Ajouter un groupe", u"Add group"};

// The combo, discount and availability sections.
inline constexpr UiText combo{u"وجبة مركّبة بسعر واحد", u"Menu composé à prix unique", u"Combo meal at one price"};
// The text names the place where the recipe is set, "Stock > Recipes", in each language; if those
// pages are renamed, all three wordings must follow.
inline constexpr UiText comboHint{
    u"مثل: سندويتش + بطاطس + مشروب بسعر واحد وعمولة واحدة. تُرتَّب الوصفة والمخزون من «المخزون > الوصفات».",
    u"Ex. : sandwich + frites + boisson à un seul prix et une seule commission. La recette et le stock se règlent "
    u"dans « Stock > Recettes ».",
    u"E.g. sandwich + fries + drink at one price and one commission. Set the recipe and stock under Stock > Recipes."};
inline constexpr UiText components{u"مكوّنات الوجبة", u"Composants du menu", u"Combo components"};
inline constexpr UiText componentName{u"اسم المكوّن", u"Nom du composant", u"Component name"};
inline constexpr UiText addComponent{u"إضافة مكوّن", u"Ajouter un composant", u"Add component"};
inline constexpr UiText discount{u"التخفيض", u"Remise", u"Discount"};
// Tells the user that saving drops the old discount, so that its loss does not go unnoticed;
// entering it again is the only remedy offered.
inline constexpr UiText discountUnreadable{
    u"تعذّرت قراءة التخفيض المحفوظ لهذا الصنف، فلن يُحفظ. أدخل التخفيض من جديد إن أردته.",
    u"La remise enregistrée de cet article est illisible : elle ne sera pas gardée. Saisissez-la à nouveau si "
    u"besoin.",
    u"This item's saved discount could not be read and will not be kept. Enter the discount again if needed."};
inline constexpr UiText noDiscount{u"بلا تخفيض", u"Sans remise", u"No discount"};
// This and the next label set apart a discount that lasts until someone removes it and one bounded
// by the two days below.
inline constexpr UiText permanent{u"ثابت (حتى تلغيه)", u"Permanente (jusqu'à retrait)",
                                  u"Permanent (until you remove it)"};
inline constexpr UiText timed{u"مؤقت بتواريخ", u"Temporaire par dates", u"Timed, by dates"};
// Both ends of the range are allowed: 1 and 90 are valid, 0 and 91 are not, as the discount
// message in issueText also says.
inline constexpr UiText percent{u"نسبة التخفيض % (1 إلى 90)", u"Remise % (1 à 90)", u"Discount % (1 to 90)"};
inline constexpr UiText fromDay{u"من يوم", u"À partir du", u"From day"};
// The last day counts in full: a discount from the 3rd until the 5th covers three days, so code
// that compares times has to end it after the 5th and not at its start.
inline constexpr UiText untilDay{u"إلى يوم (يشمله)", u"Jusqu'au (inclus)", u"Until day (included)"};
inline constexpr UiText pickDate{u"اختر التاريخ", u"Choisir la date", u"Pick a date"};
// Windows narrow the period and do not extend it, and having none means no narrowing. In the
// example, a Tuesday outside the chosen dates gets no discount, even at 15:00.
inline constexpr UiText windowsHint{
    u"اختياري: حدّد أياماً وساعات داخل المدة (مثلاً كل ثلاثاء 14:00 إلى 17:00). بلا نوافذ = طوال المدة.",
    u"Facultatif : limitez à des jours et heures dans la période (ex. chaque mardi 14:00–17:00). Sans plage = toute "
    u"la période.",
    u"Optional: limit to days and hours inside the period (e.g. every Tuesday 14:00–17:00). No windows = the whole "
    u"period."};
inline constexpr UiText availability{u"أوقات التوفر", u"Horaires de disponibilité", u"Availability hours"};
// As with the discount windows, an empty list means no restriction, so removing the last window
// makes the item available at all hours and does not hide it.
inline constexpr UiText availabilityHint{
    u"بلا أوقات = متوفر دائماً. أضف نافذة لوجبة الفطور مثلاً.",
    u"Sans horaire = toujours disponible. Ajoutez une plage pour le petit-déjeuner par exemple.",
    u"No hours = always available. Add a window for a breakfast item, for example."};
// These two label the hours of a window, while fromDay and untilDay label dates; Arabic and French
// word the two pairs differently, so they cannot stand in for each other.
inline constexpr UiText from{u"من الساعة", u"De", u"From"};
inline constexpr UiText to{u"إلى الساعة", u"À", u"To"};
inline constexpr UiText everyDay{u"كل الأيام", u"Tous les jours", u"Every day"};
inline constexpr UiText addWindow{u"إضافة نافذة", u"Ajouter une plage", u"Add a window"};

} // namespace item_edit_texts

} // namespace velmora
