/*
 * Contains the wording for viewing the restaurant's details and asking the administration to
 * change them. The texts follow a request's course: edit in the dialog, send, wait under review,
 * then read the decision, with one request open at a time. Entries hold Arabic, French and English
 * in that order and are listed by name in `table()`. `profileErrorText` turns an error into one of
 * the `error` texts, except for the network error, whose text is kept elsewhere.
 */
#pragma once

#include "velmora_foundation/core/text/text_table.h"
#include "velmora_restaurant/shop/domain/profile_request_error.h"

#include <QString>
#include <QStringView>

#include <span>

namespace velmora {

// The texts of the restaurant details page and its change request dialog.
struct ProfileTexts
{
    static constexpr UiText title{u"بيانات المطعم", u"Données du restaurant", u"Restaurant details"};
    // Sending a request changes nothing yet: the current values stay in force until the
    // administration decides. `sent` accordingly confirms only that the request went out, not that
    // the details were updated.
    static constexpr UiText notice{
        u"الاسم هوية معتمدة، فأي تعديل في الاسم أو العنوان أو الهاتف يُرسل إلى الإدارة للموافقة، ولا يتغير شيء قبل "
        u"قرارها.",
        u"Le nom est une identité validée : toute modification est envoyée à l'administration et ne prend effet "
        u"qu'après sa décision.",
        u"The name is a verified identity: any change goes to the admin team and takes effect only after approval."};
    static constexpr UiText nameLabel{u"الاسم بالعربية", u"Nom en arabe", u"Name in Arabic"};
    // The French and English names are marked optional, the Arabic one is not, so an empty value
    // is acceptable only in these two.
    static constexpr UiText nameFrLabel{u"الاسم بالفرنسية (اختياري)", u"Nom en français (facultatif)",
                                        u"Name in French (optional)"};
    static constexpr UiText nameEnLabel{u"الاسم بالإنجليزية (اختياري)", u"Nom en anglais (facultatif)",
                                        u"Name in English (optional)"};
    static constexpr UiText addressLabel{u"العنوان", u"Adresse", u"Address"};
    static constexpr UiText phoneLabel{u"الهاتف", u"Téléphone", u"Phone"};
    // Shown in place of a detail that has no value, so that an empty line is not taken for a
    // display fault.
    static constexpr UiText notSet{u"غير مسجَّل", u"Non renseigné", u"Not set"};
    static constexpr UiText pendingTitle{u"طلب تعديل قيد مراجعة الإدارة", u"Demande en cours d'examen",
                                         u"Change request under review"};
    // States the one-request rule and both ways out of it: a decision by the administration, or
    // cancelling through `cancelRequest`. `errorPending` reports the same rule as the answer to a
    // request sent anyway.
    static constexpr UiText pendingText{u"لا يمكنك رفع طلب آخر حتى تقرر الإدارة أو تلغي هذا الطلب.",
                                        u"Vous ne pouvez pas en envoyer une autre avant la décision ou l'annulation.",
                                        u"You can't send another until it is decided or cancelled."};
    static constexpr UiText cancelRequest{u"إلغاء الطلب", u"Annuler la demande", u"Cancel request"};
    // Ends in a colon and a space so that the reason can follow directly. `approved` has neither,
    // as it is complete by itself.
    static constexpr UiText declined{u"رُفض آخر طلب: ", u"Dernière demande refusée : ", u"Last request declined: "};
    static constexpr UiText approved{u"اعتُمد آخر تعديل", u"Dernière modification approuvée", u"Last change approved"};
    static constexpr UiText requestChange{u"طلب تعديل", u"Demander une modification", u"Request a change"};
    static constexpr UiText sent{u"أُرسل الطلب إلى الإدارة", u"Demande envoyée", u"Request sent to admin"};

    static constexpr UiText dialogTitle{u"طلب تعديل البيانات", u"Demande de modification", u"Change request"};
    // Only changed fields are part of a request. If just the phone is edited, the names and
    // address are left out; if nothing is edited, there is nothing to ask for, which is the case
    // `errorNoChanges` describes.
    static constexpr UiText hint{u"عدّل ما تريد فقط؛ ما تتركه كما هو لا يُرسل.",
                                 u"Modifiez seulement ce que vous voulez ; le reste n'est pas envoyé.",
                                 u"Edit only what you want; unchanged fields are not sent."};
    static constexpr UiText send{u"إرسال للإدارة", u"Envoyer à l'administration", u"Send to admin"};

    static constexpr UiText errorPending{u"لديك طلب قيد المراجعة بالفعل", u"Une demande est déjà en cours",
                                         u"A request is already pending"};
    static constexpr UiText errorNoChanges{u"لا تغيير عن القيم الحالية", u"Aucun changement",
                                           u"No change from current values"};
    // The phone has its own message because `errorInvalid` explains only the lengths of name and
    // address and would not help with a wrong number.
    static constexpr UiText errorPhone{u"رقم هاتف غير صالح", u"Numéro de téléphone invalide", u"Invalid phone number"};
    // The bounds 2 to 80 and 5 to 200 count characters and are written into each language, so a
    // changed limit means editing all three texts. By this wording a one-letter name is too short
    // and a five-character address is just long enough.
    static constexpr UiText errorInvalid{u"تحقق من القيم: الاسم 2 إلى 80 حرفاً، والعنوان 5 إلى 200",
                                         u"Vérifiez : nom 2–80, adresse 5–200 caractères",
                                         u"Check values: name 2–80, address 5–200 characters"};
    // Names the roles that may use this section, so a member of staff learns that the account's
    // role is the obstacle and not the values entered.
    static constexpr UiText errorForbidden{u"هذا القسم للمالك والمدير فقط", u"Réservé au propriétaire et au gérant",
                                           u"Owner and manager only"};
    // The fallback for errors without a more exact text; it suggests trying again because the
    // cause is not known.
    static constexpr UiText errorGeneric{u"تعذّر الحفظ، حاول مرة أخرى", u"Échec de l'enregistrement, réessayez",
                                         u"Could not save, try again"};

    // Every text under its name, for checks of the whole table.
    static constexpr KeyedText rows[] = {
        {u"title", title},
        {u"notice", notice},
        {u"nameLabel", nameLabel},
        {u"nameFrLabel", nameFrLabel},
        {u"nameEnLabel", nameEnLabel},
        {u"addressLabel", addressLabel},
        {u"phoneLabel", phoneLabel},
        {u"notSet", notSet},
        {u"pendingTitle", pendingTitle},
        {u"pendingText", pendingText},
        {u"cancelRequest", cancelRequest},
        {u"declined", declined},
        {u"approved", approved},
        {u"requestChange", requestChange},
        {u"sent", sent},
        {u"dialogTitle", dialogTitle},
        {u"hint", hint},
        {u"send", send},
        {u"errorPending", errorPending},
        {u"errorNoChanges", errorNoChanges},
        {u"errorPhone", errorPhone},
        {u"errorInvalid", errorInvalid},
        {u"errorForbidden", errorForbidden},
        {u"errorGeneric", errorGeneric},
    };
    // Gives access to the static rows without copying them. The rows hold the texts of this struct
    // only, so the shared network text that `profileErrorText` can return is not among them.
    static std::span<const KeyedText> table() { return rows; }
};

// What an error of the details requests tells the user; `none` (a failure the platform did not
// explain) reads as the generic text.
QString profileErrorText(QStringView languageCode, ProfileRequestError error);

} // namespace velmora
