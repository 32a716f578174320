/*
 * Holds the wording of the restaurant settings page as compile-time constants, each given in
 * Arabic, French and English in that order. Position alone ties a string to its language, so two
 * swapped strings still compile and show up under the wrong language. Code can name a constant
 * directly, while rows lists the same constants under their names and table() hands that list out
 * for code that walks the whole set. A new text therefore needs both a constant and a row, and
 * nothing here checks that the two agree.
 */
#pragma once

#include "velmora_foundation/core/text/text_table.h"

#include <span>

namespace velmora {

// The texts of the restaurant settings page.
struct RestaurantSettingsTexts
{
    static constexpr UiText title{u"إعدادات المطعم", u"Paramètres du restaurant", u"Restaurant settings"};
    static constexpr UiText nameNote{u"الاسم هوية معتمدة؛ لتغييره تواصل مع الإدارة.",
                                     u"Le nom est une identité validée ; pour le changer, contactez l'administration.",
                                     u"The name is a verified identity; contact the administration to change it."};
    static constexpr UiText logoTitle{u"شعار المطعم", u"Logo du restaurant", u"Restaurant logo"};
    static constexpr UiText logoNote{u"يظهر للزبائن في بطاقة المطعم. مربعة أفضل.",
                                     u"Affiché aux clients sur la fiche du restaurant. De préférence carré.",
                                     u"Shown to customers on the restaurant card. Square works best."};
    static constexpr UiText uploadLogo{u"رفع شعار", u"Envoyer un logo", u"Upload logo"};
    static constexpr UiText removeLogo{u"إزالة الشعار", u"Retirer le logo", u"Remove logo"};
    static constexpr UiText coverTitle{u"صورة الغلاف", u"Image de couverture", u"Cover image"};
    static constexpr UiText coverNote{
        u"تظهر أعلى صفحة مطعمك عند الزبون. صورة عريضة (أفقية) للمحل أو أطباقه أفضل.",
        u"Affichée en haut de la page de votre restaurant chez le client. Une image large (paysage) du local ou des "
        u"plats est préférable.",
        u"Shown at the top of your restaurant page for customers. A wide (landscape) photo of the place or dishes "
        u"works best."};
    static constexpr UiText uploadCover{u"رفع صورة الغلاف", u"Envoyer une couverture", u"Upload cover"};
    static constexpr UiText removeCover{u"إزالة الغلاف", u"Retirer la couverture", u"Remove cover"};
    static constexpr UiText timesTitle{u"الأوقات والحد الأدنى", u"Délais et minimum", u"Times and minimum"};
    // Tells the owner that an empty field is a proper answer and stays hidden from customers.
    // Filling in a default for an empty field would make this text untrue.
    static constexpr UiText timesNote{
        u"اتركها فارغة إن لم تكن تعرفها؛ لا يُعرض للزبون رقم لم تحدده.",
        u"Laissez vide si vous ne le savez pas ; aucun chiffre non défini n'est affiché au client.",
        u"Leave empty if you do not know; customers never see a number you did not set."};
    static constexpr UiText prep{u"وقت التحضير المعتاد", u"Temps de préparation habituel", u"Usual preparation time"};
    static constexpr UiText delivery{u"وقت التوصيل المعتاد", u"Temps de livraison habituel", u"Usual delivery time"};
    // Carries no space of its own, so whoever sets it after a number adds the gap; 20 joined
    // directly would read "20min".
    static constexpr UiText minutes{u"دقيقة", u"min", u"min"};
    static constexpr UiText minOrder{u"الحد الأدنى لطلب التوصيل", u"Minimum pour une livraison",
                                     u"Minimum for delivery"};
    static constexpr UiText noMinimum{u"بلا حد", u"Sans minimum", u"No minimum"};
    static constexpr UiText categoriesTitle{u"التصنيفات", u"Catégories", u"Categories"};
    // The limit of 5 is only wording here and appears as a digit in all three strings. A change of
    // the limit has to reach each of them as well as the code that enforces it.
    static constexpr UiText categoriesNote{u"اختر حتى 5 تصنيفات تساعد الزبائن على إيجادك.",
                                           u"Choisissez jusqu'à 5 catégories pour aider les clients à vous trouver.",
                                           u"Pick up to 5 categories to help customers find you."};
    static constexpr UiText welcomeTitle{u"رسالة الترحيب", u"Message d'accueil", u"Welcome message"};
    static constexpr UiText welcomeNote{u"الرسالة التي تصل زبائنك الجدد من رمز الدعوة.",
                                        u"Le message reçu par vos nouveaux clients via le code d'invitation.",
                                        u"The message your new customers get through the invite code."};
    // One message covers both the times and the minimum, so it does not tell which field was
    // wrong. The bounds 1 and 240 are typed into each language and must follow the limits that are
    // really checked.
    static constexpr UiText invalid{u"تحقق من القيم: الأوقات من 1 إلى 240 دقيقة، والحد الأدنى مبلغ صحيح.",
                                    u"Vérifiez les valeurs : délais de 1 à 240 min, minimum en montant valide.",
                                    u"Check the values: times 1 to 240 minutes, minimum a valid amount."};
    static constexpr UiText saved{u"حُفظت الإعدادات.", u"Paramètres enregistrés.", u"Settings saved."};

    // Has to stay below the constants, because an initializer inside the class can only use
    // members already declared. The keys are plain strings, so renaming a constant does not rename
    // its key.
    static constexpr KeyedText rows[] = {
        {u"title", title},
        {u"nameNote", nameNote},
        {u"logoTitle", logoTitle},
        {u"logoNote", logoNote},
        {u"uploadLogo", uploadLogo},
        {u"removeLogo", removeLogo},
        {u"coverTitle", coverTitle},
        {u"coverNote", coverNote},
        {u"uploadCover", uploadCover},
        {u"removeCover", removeCover},
        {u"timesTitle", timesTitle},
        {u"timesNote", timesNote},
        {u"prep", prep},
        {u"delivery", delivery},
        {u"minutes", minutes},
        {u"minOrder", minOrder},
        {u"noMinimum", noMinimum},
        {u"categoriesTitle", categoriesTitle},
        {u"categoriesNote", categoriesNote},
        {u"welcomeTitle", welcomeTitle},
        {u"welcomeNote", welcomeNote},
        {u"invalid", invalid},
        {u"saved", saved},
    };
    // The span points into the static array, so it stays valid for the whole run, and it takes its
    // length from the array, so an added row is counted without a change here.
    static std::span<const KeyedText> table() { return rows; }
};

} // namespace velmora
