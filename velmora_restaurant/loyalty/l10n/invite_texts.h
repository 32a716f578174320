/*
 * Holds the wording of the invite page, its poster and the welcome editor as compile-time
 * constants. The three literals of a text are told apart by position alone, Arabic, then French,
 * then English, so swapping two still compiles and shows the wrong language. Long texts are split
 * into adjacent literals that the compiler joins, which is why a piece ends with its own blank.
 * Being inline, each constant is one object shared by all the sources that include it.
 */
#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora::invite_texts {

// The invite page, its code card and the welcome-message editor.
inline constexpr UiText partners{u"شركاء Velmora", u"Partenaires Velmora", u"Velmora partners"};
inline constexpr UiText title{u"ادعُ زبائنك إلى Velmora", u"Invitez vos clients sur Velmora",
                              u"Invite your customers to Velmora"};
// States the rule of attribution in short; closingNote narrows it to one partner for each
// customer.
inline constexpr UiText headerLine{u"كل زبون يسجّل من رمزك يُنسب إليك.",
                                   u"Chaque client inscrit avec votre code vous est rattaché.",
                                   u"Every customer who signs up with your code is credited to you."};
// Kept apart from loadFailed: a missing permission is not cured by trying again, while a failed
// load may be.
inline constexpr UiText noAccess{u"ليست لديك صلاحية لهذه الصفحة.", u"Vous n’avez pas accès à cette page.",
                                 u"You do not have access to this page."};
inline constexpr UiText loadFailed{u"تعذّر تحميل رمز الدعوة.", u"Impossible de charger le code d’invitation.",
                                   u"Could not load the invite code."};
inline constexpr UiText retry{u"إعادة المحاولة", u"Réessayer", u"Try again"};
inline constexpr UiText codeTitle{u"رمز التسجيل الخاص بك", u"Votre code d’inscription", u"Your sign-up code"};
inline constexpr UiText copyLink{u"نسخ الرابط", u"Copier le lien", u"Copy link"};
inline constexpr UiText share{u"مشاركة", u"Partager", u"Share"};
inline constexpr UiText printPoster{u"طباعة ملصق", u"Imprimer l’affiche", u"Print poster"};
inline constexpr UiText downloadCode{u"تنزيل الرمز", u"Télécharger le code", u"Download code"};
inline constexpr UiText linkCopied{u"تم نسخ الرابط", u"Lien copié", u"Link copied"};
// Names the pop-up blocker as the cause and tells how to lift it, so it fits a blocked print
// window and no other failure.
inline constexpr UiText printFailed{u"منع المتصفح فتح نافذة الطباعة، اسمح بالنوافذ المنبثقة.",
                                    u"Le navigateur a bloqué la fenêtre d’impression ; autorisez les pop-ups.",
                                    u"The browser blocked the print window; allow pop-ups."};
// Names neither the action nor a cause, so the same sentence can follow different failed actions.
inline constexpr UiText actionFailed{u"تعذّر تنفيذ الإجراء، حاول مرة أخرى.", u"Action impossible, réessayez.",
                                     u"The action failed, please try again."};
// Covers printing and downloading together and sends the user to the web version, unlike
// printFailed, which speaks to someone already in a browser.
inline constexpr UiText testRun{
    u"الطباعة والتنزيل متاحان في نسخة الويب فقط حالياً.",
    u"L’impression et le téléchargement sont disponibles sur la version web uniquement pour l’instant.",
    u"Printing and download are available in the web version only for now."};
// Ends with a colon and a blank in all three languages, so what is shared can be appended
// directly; without the blank the two would run together.
inline constexpr UiText shareText{u"انضم إلينا على Velmora: ", u"Rejoignez-nous sur Velmora : ",
                                  u"Join us on Velmora: "};
inline constexpr UiText posterScan{u"امسح الرمز وسجّل في Velmora", u"Scannez et inscrivez-vous sur Velmora",
                                   u"Scan the code and sign up on Velmora"};
// Starts with "and" because it continues posterScan: for a restaurant called Nour the two read
// "Scan the code and sign up on Velmora", "and join Nour’s loyalty program". {name} has to stay in
// all three languages, each placing it where its grammar wants it.
inline constexpr UiText posterLoyalty{u"وانضم إلى برنامج ولاء {name}",
                                      u"et rejoignez le programme de fidélité de {name}",
                                      u"and join {name}’s loyalty program"};
inline constexpr UiText placesHeading{u"أين تضع رمزك؟", u"Où placer votre code ?", u"Where to place your code?"};
// The four places share one form, the kind of partner before the colon and the spot for the code
// after it.
inline constexpr UiText place1{u"المطعم: الكاونتر وأكياس الطلب", u"Restaurant : comptoir et sacs de commande",
                               u"Restaurant: counter and order bags"};
inline constexpr UiText place2{u"السائق: ملصق على المركبة", u"Chauffeur : autocollant sur le véhicule",
                               u"Driver: sticker on the vehicle"};
inline constexpr UiText place3{u"صاحب السكن: دليل الضيف", u"Hôte : livret d’accueil", u"Host: guest guide"};
inline constexpr UiText place4{u"الفندق: بطاقة الاستقبال", u"Hôtel : carte de réception", u"Hotel: reception card"};
// The three steps of an invitation, from scan to sign-up to order. The words hold no figure, so a
// count has to be shown beside them.
inline constexpr UiText scanned{u"مسحوا الرمز", u"Ont scanné", u"Scanned"};
inline constexpr UiText registered{u"سجّلوا", u"Inscrits", u"Signed up"};
inline constexpr UiText ordered{u"طلبوا", u"Ont commandé", u"Ordered"};
// The 10% is written into the sentence, not filled in. A change of the rate has to be made in all
// three languages here, in rewardExplained and in pendingBody of the points texts.
inline constexpr UiText rewardNone{
    u"دعوة الزبائن تكسبك نقاط العمولة: 10% من عمولة المنصة على طلباتهم في كل الخدمات.",
    u"Inviter des clients vous rapporte des points de commission : 10 % de la commission de la plateforme sur leurs "
    u"commandes, tous services confondus.",
    u"Inviting customers earns you commission points: 10% of the platform’s commission on their orders, across all "
    u"services."};
// Goes with an extra reward above zero; rewardNone speaks of the commission points alone.
inline constexpr UiText rewardLabel{u"مكافأة كل زبون جديد تدعوه", u"Récompense par nouveau client invité",
                                    u"Reward per new customer you invite"};
inline constexpr UiText rewardHow{u"كيف تُحسب؟", u"Comment est-elle calculée ?", u"How is it calculated?"};
// By its rule, a platform commission of 200 dinars gives 20 points, worth 20 dinars. The quoted
// name of the points page must stay equal to tabPoints of the loyalty texts in each language, or
// the user looks for a tab that is not there.
inline constexpr UiText rewardExplained{
    u"تكسب 10% من عمولة المنصة على كل زبون جلبته، في كل خدمات المنصة، ونقطة = 1 دج. تجدها في «نقاطي». المكافأة "
    u"الإضافية عن كل زبون جديد تحدّدها Velmora وتظهر هنا حين تكون أكبر من صفر.",
    u"Vous gagnez 10 % de la commission de la plateforme sur chaque client que vous amenez, pour tous les services, "
    u"et 1 point = 1 DA. Retrouvez-les dans « Mes points ». La récompense supplémentaire par nouveau client est fixée "
    u"par Velmora et s’affiche ici quand elle dépasse zéro.",
    u"You earn 10% of the platform’s commission on every customer you bring, across all services, and 1 point = 1 "
    u"DZD. Find them in “My points”. The extra reward per new customer is set by Velmora and shows here once it is "
    u"above zero."};
inline constexpr UiText welcomeTitle{u"رسالة الترحيب للزبائن الجدد", u"Message d’accueil pour les nouveaux clients",
                                     u"Welcome message for new customers"};
// "Them" points back to the new customers of welcomeTitle, so the line reads properly only below
// that title.
inline constexpr UiText welcomeLine{u"تظهر لهم بعد مسح رمزك، ويمكنك تعديلها.",
                                    u"Il s’affiche après le scan de votre code ; vous pouvez le modifier.",
                                    u"Shown to them after scanning your code; you can edit it."};
inline constexpr UiText edit{u"تعديل", u"Modifier", u"Edit"};
inline constexpr UiText editorTitle{u"رسالة الترحيب", u"Message d’accueil", u"Welcome message"};
// Agrees with chooseWelcome: one written language is enough for a message, blank ones are left out
// of it, and with all three blank nothing is sent.
inline constexpr UiText editorHelp{
    u"تُعرض للزبون الجديد بعد مسح رمزك. اكتب بلغة واحدة على الأقل، وما تتركه فارغاً يظهر بلغة أخرى كتبتها.",
    u"Affiché au nouveau client après le scan de votre code. Écrivez dans au moins une langue ; une langue vide "
    u"reprend celle que vous avez écrite.",
    u"Shown to new customers after they scan your code. Write in at least one language; an empty language falls back "
    u"to one you wrote."};
// Default texts saved unchanged in all three languages are what chooseWelcome reports as
// restoreDefaults, not as a message.
inline constexpr UiText restoreDefault{u"استعادة النص الافتراضي", u"Rétablir le texte par défaut",
                                       u"Restore default text"};
inline constexpr UiText saved{u"تم حفظ رسالة الترحيب", u"Message d’accueil enregistré", u"Welcome message saved"};
inline constexpr UiText saveFailed{u"تعذّر الحفظ، حاول مرة أخرى.", u"Enregistrement impossible, réessayez.",
                                   u"Could not save, please try again."};
// The first sign-up decides: a customer who joined through one partner and later scans the code of
// another stays with the first.
inline constexpr UiText closingNote{
    u"كل زبون يُنسب لشريك واحد فقط (أول تسجيل). مكافأة الإحالات تحدّدها الإدارة لاحقاً.",
    u"Chaque client est rattaché à un seul partenaire (première inscription). La récompense de parrainage sera fixée "
    u"plus tard par l’administration.",
    u"Each customer is credited to one partner only (first sign-up). The referral reward will be set later by the "
    u"administration."};
// The More entry and its page.
inline constexpr UiText moreEntry{u"ادعُ زبائنك", u"Invitez vos clients", u"Invite your customers"};

} // namespace velmora::invite_texts
