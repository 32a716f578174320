/*
 * Gathers the texts that staff data leads to and makes them reachable in three ways: by member, by
 * key through table(), and by role through kNamesOf. staffErrorText and staffFormCheckText choose
 * among the members, while role labels are looked up from the StaffRole value. Each text is given
 * in Arabic, French and English, in that order. A new text has to be entered by hand in the key
 * table, and a new role in the role list as well.
 */
#pragma once

#include "velmora_foundation/core/restaurant/staff_role.h"
#include "velmora_foundation/core/text/choice_names.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_restaurant/team/domain/staff_error.h"
#include "velmora_restaurant/team/domain/staff_form_check.h"

#include <QString>
#include <QStringView>

#include <span>

namespace velmora {

// The texts of the staff screens that the staff records and controller give rise to: the role
// names, the errors, and what the member form's own check finds.
struct StaffTexts
{
    // The five role names are reached through roleNames below, which points at these members, so a
    // renamed member must be renamed there and in the key table.
    static constexpr UiText owner{u"المالك", u"Propriétaire", u"Owner"};
    static constexpr UiText manager{u"مدير", u"Gérant", u"Manager"};
    static constexpr UiText cashier{u"كاشير", u"Caissier", u"Cashier"};
    static constexpr UiText waiter{u"نادل", u"Serveur", u"Waiter"};
    static constexpr UiText kitchen{u"مطبخ", u"Cuisine", u"Kitchen"};

    // Shown for the platform's ALREADY_MEMBER, which mapStaffError turns into StaffError::already.
    static constexpr UiText errorAlready{u"هذا الشخص موظف في المطعم أصلاً", u"Cette personne est déjà employée",
                                         u"Already a staff member"};
    static constexpr UiText errorPhone{u"رقم هاتف غير صالح", u"Numéro de téléphone invalide", u"Invalid phone number"};
    // For WEAK_PIN, a code of the right form that the platform finds too easy to guess. It is kept
    // apart from errorPinFormat so that someone who typed 1234 learns why four digits were not
    // enough.
    static constexpr UiText errorWeakPin{
        u"هذا الرمز سهل التخمين. لا تستعمل أرقاماً متتابعة مثل 1234 أو متكررة مثل 1111. أدخل رمزاً غير متوقع من 4 "
        u"إلى 6 أرقام.",
        u"Ce code est trop facile à deviner. Évitez les chiffres qui se suivent (1234) ou qui se répètent (1111). "
        u"Choisissez un code inattendu de 4 à 6 chiffres.",
        u"This code is too easy to guess. Don't use consecutive digits like 1234 or repeated ones like 1111. Choose "
        u"an unexpected code of 4 to 6 digits."};
    // For INVALID_PIN, where the form itself is refused. The member form does not check the PIN,
    // so this is how a user learns of a code that is too short or has letters.
    static constexpr UiText errorPinFormat{u"الرمز يجب أن يكون أرقاماً فقط، من 4 إلى 6 أرقام.",
                                           u"Le code doit contenir uniquement 4 à 6 chiffres.",
                                           u"The code must be digits only, 4 to 6 of them."};
    // Serves two platform codes, CANNOT_MANAGE_ROLE and CANNOT_EDIT_OWNER, which mapStaffError
    // folds into one error.
    static constexpr UiText errorRole{u"لا تستطيع إدارة هذا الدور", u"Vous ne pouvez pas gérer ce rôle",
                                      u"You cannot manage this role"};
    static constexpr UiText errorPinWrong{u"الرمز غير صحيح", u"Code incorrect", u"Wrong code"};
    // The 10 minutes are fixed wording, not read from the platform's answer, so they must be
    // changed here in each language if the lock time changes.
    static constexpr UiText errorPinLocked{u"الرمز مقفل 10 دقائق بعد محاولات خاطئة",
                                           u"Code verrouillé 10 minutes après trop d'erreurs",
                                           u"Locked for 10 minutes after too many wrong tries"};
    // For a 403 or 404 that carried none of the known staff codes.
    static constexpr UiText errorForbidden{u"هذا القسم للمالك والمدير فقط", u"Réservé au propriétaire et au gérant",
                                           u"Owner and manager only"};
    // The fallback of staffErrorText, also returned for StaffError::none, so a caller that wants
    // silence without an error must test for that before asking.
    static constexpr UiText errorGeneric{u"تعذّر الحفظ، حاول مرة أخرى", u"Échec de l'enregistrement, réessayez",
                                         u"Could not save, try again"};

    // The member form's own check.
    static constexpr UiText invalidName{u"اكتب اسماً من حرفين على الأقل.", u"Saisissez un nom d'au moins 2 caractères.",
                                        u"Enter a name of at least 2 characters."};
    // The 6 here and the 2 in invalidName repeat the limits in StaffFormCheck::of and must follow
    // them.
    static constexpr UiText invalidPhone{u"اكتب رقم هاتف من 6 أرقام على الأقل.",
                                         u"Saisissez un numéro de téléphone d'au moins 6 chiffres.",
                                         u"Enter a phone number of at least 6 digits."};

    // Lists each text of this struct under its member's name. It must stand after the texts,
    // because the initializer of a static constexpr member can use only members declared before
    // it; the same holds for roleNames.
    static constexpr KeyedText rows[] = {
        {u"owner", owner},
        {u"manager", manager},
        {u"cashier", cashier},
        {u"waiter", waiter},
        {u"kitchen", kitchen},
        {u"errorAlready", errorAlready},
        {u"errorPhone", errorPhone},
        {u"errorWeakPin", errorWeakPin},
        {u"errorPinFormat", errorPinFormat},
        {u"errorRole", errorRole},
        {u"errorPinWrong", errorPinWrong},
        {u"errorPinLocked", errorPinLocked},
        {u"errorForbidden", errorForbidden},
        {u"errorGeneric", errorGeneric},
        {u"invalidName", invalidName},
        {u"invalidPhone", invalidPhone},
    };
    // The span refers to the static array, so it stays valid for the whole run and copies nothing.
    static std::span<const KeyedText> table() { return rows; }

    // Pairs each role with the address of its text; the texts are static, so the pointers never
    // dangle. A role left out here would have no entry in kNamesOf.
    static constexpr NamedChoice<StaffRole> roleNames[]{{StaffRole::owner, &owner},
                                                        {StaffRole::manager, &manager},
                                                        {StaffRole::cashier, &cashier},
                                                        {StaffRole::waiter, &waiter},
                                                        {StaffRole::kitchen, &kitchen}};
};

// A role's name in a language: label(role, languageCode).
template <> inline constexpr std::span<const NamedChoice<StaffRole>> kNamesOf<StaffRole>{StaffTexts::roleNames};

// What a staff error tells the user; `none` (a failure without an explanation) reads as the generic
// text.
QString staffErrorText(QStringView languageCode, StaffError error);
// What the member form must correct, one line per value at fault; empty when the check passes.
QString staffFormCheckText(QStringView languageCode, const StaffFormCheck& check);

} // namespace velmora
