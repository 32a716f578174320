/*
 * Keeps the onboarding gate's sentences as compile-time constants, each in the order Arabic,
 * French, English. Code that shows a sentence can name its constant, so a misspelt name fails to
 * compile instead of showing a key. The same texts are paired with their names in rows, which
 * table() hands out for checks. Nothing here fills placeholders: whoever shows a text with {n} or
 * {wilaya} has to replace them.
 */
#pragma once

#include "velmora_foundation/core/text/text_table.h"

#include <span>

namespace velmora {

// The onboarding gate's own texts; the offer texts are OfferStrings'.
struct OnboardingTexts
{
    // Under the load error: when the program tries again by itself, and while it does.
    static constexpr UiText tryingAgainIn{u"إعادة المحاولة بعد {n} ث", u"Nouvel essai dans {n} s",
                                          u"Trying again in {n} s"};
    static constexpr UiText tryingAgain{u"جارٍ إعادة المحاولة…", u"Nouvel essai…", u"Trying again…"};
    static constexpr UiText signOut{u"تسجيل الخروج", u"Se déconnecter", u"Sign out"};
    static constexpr UiText registerTitle{u"سجّل مطعمك", u"Inscrivez votre restaurant", u"Register your restaurant"};
    static constexpr UiText registerIntro{
        u"املأ البيانات: تراجع Velmora طلبك وتتصل بك.",
        u"Remplissez les informations : Velmora examine votre demande et vous contacte.",
        u"Fill in the details: Velmora reviews your request and contacts you."};
    static constexpr UiText name{u"اسم المطعم", u"Nom du restaurant", u"Restaurant name"};
    static constexpr UiText wilaya{u"الولاية", u"Wilaya", u"Wilaya"};
    static constexpr UiText send{u"أرسل التسجيل", u"Envoyer l'inscription", u"Send registration"};
    static constexpr UiText locationTitle{u"موقع المطعم على الخريطة", u"Emplacement du restaurant sur la carte",
                                          u"Restaurant location on the map"};
    // Tells the user that the location is optional at registration: delivery waits for it, while
    // pickup and table orders do not. The wording has to change if that rule does.
    static constexpr UiText locationHelp{
        u"اضبطه الآن لتبدأ التوصيل فور الموافقة، أو لاحقًا من الإعدادات. الاستلام والطاولة يعملان بدونه.",
        u"Définissez-le maintenant pour livrer dès l'approbation, ou plus tard dans les paramètres. Le retrait et "
        u"la commande à table fonctionnent sans lui.",
        u"Set it now to deliver as soon as you're approved, or later in settings. Pickup and table orders work "
        u"without it."};
    static constexpr UiText pickOnMap{u"اختر على الخريطة", u"Choisir sur la carte", u"Pick on the map"};
    static constexpr UiText editLocation{u"تعديل الموقع", u"Modifier l'emplacement", u"Edit location"};
    // A warning rather than a refusal: it says the place "seems" to lie outside and asks the user
    // to check the pin. {wilaya} takes the name in the language being shown.
    static constexpr UiText placeOutsideWilaya{
        u"يبدو هذا الموقع خارج ولاية {wilaya}. تأكد أن الدبوس على المحل.",
        u"Cet emplacement semble hors de la wilaya de {wilaya}. Vérifiez que le repère est sur le local.",
        u"This place seems to lie outside the wilaya of {wilaya}. Make sure the pin is on the shop."};
    // The least length is written into each sentence, in Arabic as a word without a digit, so
    // changing the limit means editing all three forms.
    static constexpr UiText nameTooShort{u"أدخل اسم المطعم (حرفان على الأقل).",
                                         u"Saisissez le nom du restaurant (au moins 2 caractères).",
                                         u"Enter the restaurant name (at least 2 characters)."};
    static constexpr UiText chooseWilaya{u"اختر الولاية.", u"Choisissez la wilaya.", u"Choose the wilaya."};
    static constexpr UiText tooManyPending{u"لديك طلبات كثيرة قيد المراجعة.",
                                           u"Vous avez trop de demandes en cours d'examen.",
                                           u"You have too many requests under review."};
    static constexpr UiText registerFailed{u"فشل التسجيل. حاول مرة أخرى.", u"L'inscription a échoué. Réessayez.",
                                           u"Registration failed. Try again."};
    // For the case where the registration went through and only the location failed, so it must
    // not invite the user to register again as registerFailed does. It quotes the title of the
    // location card and says the card is below; both have to be kept in step with the page by
    // hand.
    static constexpr UiText locationNotSaved{
        u"سُجّل المطعم، لكن تعذّر حفظ موقعه. اضبطه من بطاقة «موقع المطعم» أدناه.",
        u"Restaurant inscrit, mais son emplacement n'a pas pu être enregistré. Définissez-le depuis la carte "
        u"« Emplacement du restaurant » ci-dessous.",
        u"Restaurant registered, but its location couldn't be saved. Set it from the “Restaurant location” card "
        u"below."};
    static constexpr UiText registerAnother{u"سجّل مطعمًا آخر", u"Inscrire un autre restaurant",
                                            u"Register another restaurant"};

    // Every text under its name, for checks of the whole table.
    static constexpr KeyedText rows[] = {
        {u"tryingAgainIn", tryingAgainIn},
        {u"tryingAgain", tryingAgain},
        {u"signOut", signOut},
        {u"registerTitle", registerTitle},
        {u"registerIntro", registerIntro},
        {u"name", name},
        {u"wilaya", wilaya},
        {u"send", send},
        {u"locationTitle", locationTitle},
        {u"locationHelp", locationHelp},
        {u"pickOnMap", pickOnMap},
        {u"editLocation", editLocation},
        {u"placeOutsideWilaya", placeOutsideWilaya},
        {u"nameTooShort", nameTooShort},
        {u"chooseWilaya", chooseWilaya},
        {u"tooManyPending", tooManyPending},
        {u"registerFailed", registerFailed},
        {u"locationNotSaved", locationNotSaved},
        {u"registerAnother", registerAnother},
    };
    // The span takes its length from the array, so a new row is included by itself. The row must
    // still be added by hand, and rows has to stay below the constants, because its initializer
    // can only use members already declared.
    static std::span<const KeyedText> table() { return rows; }
};

} // namespace velmora
