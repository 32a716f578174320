/*
 * Holds the fixed wording of the staff page, its member dialog and the employee switch as
 * compile-time constants. Each text is given in Arabic, French and English, in that order. Role
 * names, error messages and form findings are kept in StaffTexts instead, so wording that depends
 * on a record or a failure is changed there.
 */
#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora::staff_screen_texts {

// The staff page and its member dialog.
inline constexpr UiText title{u"الموظفون وصلاحياتهم", u"Employés et droits", u"Staff and permissions"};
inline constexpr UiText addMember{u"إضافة موظف", u"Ajouter un employé", u"Add staff member"};
// Sums up the rights of four roles in prose. It grants nothing itself, so a change of rights needs
// this text changed in all three languages, and the role names should stay those of StaffTexts.
inline constexpr UiText rules{
    u"المدير: كل شيء عدا المالك. الكاشير: الطلبات وفتح المحل وإغلاقه. النادل والمطبخ: الطلبات فقط.",
    u"Gérant : tout sauf le propriétaire. Caissier : commandes et ouverture/fermeture. Serveur "
    u"et cuisine : commandes uniquement.",
    u"Manager: everything except the owner. Cashier: orders and opening/closing. Waiter and "
    u"kitchen: orders only."};
inline constexpr UiText empty{u"لا موظفون بعد. أضف كاشيراً أو نادلاً ليدخل برمزه.",
                              u"Aucun employé. Ajoutez un caissier ou un serveur.",
                              u"No staff yet. Add a cashier or waiter."};
// This and the next two word the PIN state that StaffMember carries in pinLocked and hasPin. Both
// flags can be true at once, since a locked PIN still exists.
inline constexpr UiText pinLocked{u"الرمز مقفل مؤقتاً", u"Code verrouillé", u"PIN temporarily locked"};
inline constexpr UiText hasPin{u"له رمز PIN", u"A un code PIN", u"Has a PIN"};
inline constexpr UiText noPin{u"بلا رمز PIN", u"Sans code PIN", u"No PIN"};
inline constexpr UiText edit{u"تعديل", u"Modifier", u"Edit"};
inline constexpr UiText removeMember{u"حذف الموظف", u"Retirer l'employé", u"Remove staff member"};
// The removal's question, around the member's name.
inline constexpr UiText removeQuestion{u"سيفقد {name} الوصول إلى المطعم فوراً.",
                                       u"{name} perdra l'accès au restaurant immédiatement.",
                                       u"{name} will lose access to the restaurant immediately."};
inline constexpr UiText name{u"الاسم", u"Nom", u"Name"};
inline constexpr UiText phone{u"رقم الهاتف", u"Téléphone", u"Phone number"};
inline constexpr UiText role{u"الدور", u"Rôle", u"Role"};
inline constexpr UiText pinNew{u"رمز الدخول السريع (PIN)", u"Code d'accès rapide (PIN)", u"Quick-access code (PIN)"};
// The promise that an empty field keeps the code rests on StaffApi::update, which sends "pin" only
// when it is not empty.
inline constexpr UiText pinChange{u"رمز جديد (اتركه فارغاً دون تغيير)", u"Nouveau code (vide = inchangé)",
                                  u"New code (leave empty to keep)"};
// Optional because StaffApi leaves an empty PIN out of the request. The range of 4 to 6 is
// repeated in StaffTexts::errorWeakPin and errorPinFormat, so the three must change together.
inline constexpr UiText pinHint{u"من 4 إلى 6 أرقام، اختياري", u"4 à 6 chiffres, facultatif",
                                u"4 to 6 digits, optional"};
inline constexpr UiText showPin{u"إظهار الرمز", u"Afficher le code", u"Show code"};
inline constexpr UiText hidePin{u"إخفاء الرمز", u"Masquer le code", u"Hide code"};

// The employee switch.
inline constexpr UiText switchTile{u"تبديل الموظف (PIN)", u"Changer d'employé (PIN)", u"Switch employee (PIN)"};
inline constexpr UiText switchTitle{u"تبديل الموظف", u"Changer d'employé", u"Switch employee"};
// Sends the reader to the staff page by name: the Arabic quotes `title` word for word and the
// French shortens it, so renaming the page means editing this too.
inline constexpr UiText switchNone{u"لا موظفين برمز PIN بعد. أضفهم من «الموظفون وصلاحياتهم».",
                                   u"Aucun employé avec PIN. Ajoutez-en dans « Employés ».",
                                   u"No staff with a PIN yet. Add them in Staff."};
inline constexpr UiText switchPick{u"اختر اسمك ثم أدخل رمزك", u"Choisissez votre nom puis saisissez votre code",
                                   u"Pick your name, then enter your code"};
inline constexpr UiText signIn{u"ادخل", u"Entrer", u"Sign in"};
inline constexpr UiText backspace{u"حذف رقم", u"Effacer un chiffre", u"Delete a digit"};

} // namespace velmora::staff_screen_texts
