/*
 * Words the state of the restaurant's location, set or not, and the possible results of saving or
 * reading it. The results separate a plain success, a success with a warning, a refused position
 * and a failed request, because the user has to act differently on each. Texts are constants in
 * Arabic, French and English order, read by name or listed through `table()`.
 */
#pragma once

#include "velmora_foundation/core/text/text_table.h"

#include <span>

namespace velmora {

// The texts of the restaurant's location: the map picker's title, the location card and the
// outcome of a save.
struct LocationTexts
{
    static constexpr UiText title{u"موقع المطعم", u"Emplacement du restaurant", u"Restaurant location"};
    static constexpr UiText saved{u"حُفظ موقع المطعم.", u"Emplacement du restaurant enregistré.",
                                  u"Restaurant location saved."};
    // A warning after a successful save, not a refusal: the location is kept and the user is only
    // asked to check the pin. The text therefore opens by saying that it was saved.
    static constexpr UiText outsideWilaya{
        u"حُفظ الموقع، لكنه يبدو خارج ولاية مطعمك. تأكد أن الدبوس على المحل.",
        u"Emplacement enregistré, mais il semble hors de la wilaya de votre restaurant. Vérifiez que le repère est "
        u"sur le local.",
        u"Location saved, but it looks outside your restaurant's wilaya. Make sure the pin is on the shop."};
    // Here the position itself is refused, so the remedy is moving the pin. `saveFailed` instead
    // asks to repeat the save, with nothing said against the position.
    static constexpr UiText invalid{
        u"هذا الموقع غير صالح (خارج الجزائر). ضع الدبوس على المحل.",
        u"Cet emplacement n'est pas valide (hors d'Algérie). Placez le repère sur le local.",
        u"This location isn't valid (outside Algeria). Drop the pin on the shop."};
    static constexpr UiText saveFailed{u"تعذّر حفظ الموقع. حاول مرة أخرى.",
                                       u"Impossible d'enregistrer l'emplacement. Réessayez.",
                                       u"Couldn't save the location. Try again."};
    static constexpr UiText readFailed{u"تعذّر قراءة موقع المطعم.", u"Impossible de lire l'emplacement du restaurant.",
                                       u"Couldn't read the restaurant's location."};
    // Only delivery waits for the location; pickup and table orders go on without it. The wording
    // has to keep that difference, or a restaurant could believe it cannot take orders at all.
    static constexpr UiText missing{
        u"لم يُضبط موقع المطعم على الخريطة بعد. الاستلام والطاولة يعملان، والتوصيل لا يبدأ حتى تضبطه.",
        u"L'emplacement du restaurant n'est pas encore sur la carte. Le retrait et la commande à table "
        u"fonctionnent ; la livraison ne démarre qu'une fois l'emplacement défini.",
        u"The restaurant isn't on the map yet. Pickup and table orders work; delivery starts once you set the "
        u"location."};
    // Goes with `missing`, while `edit` suits a location that already exists.
    static constexpr UiText set{u"اضبط الموقع", u"Définir l'emplacement", u"Set location"};
    static constexpr UiText edit{u"تعديل الموقع", u"Modifier l'emplacement", u"Edit location"};
    static constexpr UiText bannerText{u"اضبط موقع مطعمك لتبدأ التوصيل",
                                       u"Définissez l'emplacement de votre restaurant pour démarrer la livraison",
                                       u"Set your restaurant's location to start delivery"};

    // Every text under its name, for checks of the whole table.
    static constexpr KeyedText rows[] = {
        {u"title", title},
        {u"saved", saved},
        {u"outsideWilaya", outsideWilaya},
        {u"invalid", invalid},
        {u"saveFailed", saveFailed},
        {u"readFailed", readFailed},
        {u"missing", missing},
        {u"set", set},
        {u"edit", edit},
        {u"bannerText", bannerText},
    };
    // A view of static rows, valid for the whole run; a text left out of `rows` is not reached
    // through it.
    static std::span<const KeyedText> table() { return rows; }
};

} // namespace velmora
