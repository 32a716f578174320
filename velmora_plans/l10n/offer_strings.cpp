/*
 * Holds the texts for offers, registration status and offer requests as a compile-time table of
 * keys, each with an Arabic, a French and an English form, and looks them up for one chosen
 * language. An object made by of() carries that language. k() and offerName() both end in t(): k()
 * first picks between a general key and its restaurant form, while offerName() builds a key from
 * an offer code and fills in the amount that money() writes. Several keys are a prefix plus a
 * code, such as name_, short_, st_, help_ and reg_, so a new code needs a row under each prefix it
 * is shown with.
 */
#include "velmora_plans/l10n/offer_strings.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_plans/domain/plan_format.h"

#include <array>

namespace velmora {

namespace {

// clang-format off
constexpr std::array kOfferTexts{
    KeyedText{u"welcome", {u"مرحبًا بك في Velmora", u"Bienvenue sur Velmora", u"Welcome to Velmora"}},
    KeyedText{u"intro_RESTAURANT", {
        u"اختر عرضك ثم سجّل مطعمك. لا شيء تدفعه الآن: تدفع نقدًا لوكيل Velmora.",
        u"Choisissez votre offre, puis inscrivez votre restaurant. Rien à payer maintenant : vous payez en espèces à un agent Velmora.",
        u"Choose your offer, then register your restaurant. Nothing to pay now: you pay in cash to a Velmora agent."}},
    KeyedText{u"intro_PROPERTY", {
        u"اختر عرضك ثم سجّل منشأتك. لا شيء تدفعه الآن: تدفع نقدًا لوكيل Velmora.",
        u"Choisissez votre offre, puis inscrivez votre établissement. Rien à payer maintenant : vous payez en espèces à un agent Velmora.",
        u"Choose your offer, then register your property. Nothing to pay now: you pay in cash to a Velmora agent."}},
    KeyedText{u"badge", {u"الأفضل قيمة", u"Meilleur rapport", u"Best value"}},
    KeyedText{u"giftEquals", {u"هدية {gift} = رصيد عمولات {total}", u"{gift} offerts = {total} de solde de commissions",
                              u"{gift} gift = {total} commission balance"}},
    KeyedText{u"name_PLAN_20000", {u"عرض {amount}", u"Offre {amount}", u"{amount} offer"}},
    KeyedText{u"name_PLAN_10000", {u"عرض {amount}", u"Offre {amount}", u"{amount} offer"}},
    KeyedText{u"name_FREE", words::free},
    KeyedText{u"short_PLAN_20000", {
        u"كل الميزات مفتوحة، ورصيدك يتضاعف بهدية الدفعة الأولى.",
        u"Toutes les fonctionnalités ouvertes, et votre solde doublé par le cadeau du premier paiement.",
        u"All features open, and your balance doubled by the first-payment gift."}},
    KeyedText{u"short_PLAN_10000", {
        u"كل الميزات مفتوحة؛ يصبح المبلغ رصيدًا لعمولاتك.",
        u"Toutes les fonctionnalités ouvertes ; le montant devient un solde pour vos commissions.",
        u"All features open; the amount becomes a balance for your commissions."}},
    KeyedText{u"short_FREE_RESTAURANT", {u"الطلبات عبر الإنترنت وصفحة المطعم فقط.",
                                         u"Commandes en ligne et page du restaurant uniquement.",
                                         u"Online orders and the restaurant page only."}},
    KeyedText{u"short_FREE_PROPERTY", {u"الحجوزات عبر الإنترنت وصفحة المنشأة فقط.",
                                       u"Réservations en ligne et page de l'établissement uniquement.",
                                       u"Online bookings and the property page only."}},
    KeyedText{u"more", words::details},
    KeyedText{u"d_pay", {u"تدفع {amount} نقدًا لوكيل أو كشك Velmora.",
                         u"Vous payez {amount} en espèces à un agent ou un kiosque Velmora.",
                         u"You pay {amount} in cash to a Velmora agent or kiosk."}},
    KeyedText{u"d_balance", {u"يصبح المبلغ رصيدًا تُقتطع منه عمولاتك.",
                             u"Le montant devient un solde sur lequel vos commissions sont prélevées.",
                             u"The amount becomes a balance your commissions are taken from."}},
    KeyedText{u"d_gift", {u"مع الدفعة الأولى، هدية {gift} صالحة لمدة {giftMonths}: رصيدك {total}.",
                          u"Avec le premier paiement, un cadeau de {gift} valable {giftMonths} : votre solde est de {total}.",
                          u"With the first payment, a {gift} gift valid {giftMonths}: your balance is {total}."}},
    KeyedText{u"d_open", {u"كل الميزات مفتوحة لمدة {months} من آخر دفعة.",
                          u"Toutes les fonctionnalités ouvertes pendant {months} après le dernier paiement.",
                          u"All features open for {months} from the last payment."}},
    KeyedText{u"d_free_pay", {u"لا دفع.", u"Aucun paiement.", u"No payment."}},
    KeyedText{u"d_free_RESTAURANT", {u"تستقبل الطلبات عبر الإنترنت وتحصل على صفحة مطعمك.",
                                     u"Vous recevez des commandes en ligne et obtenez la page de votre restaurant.",
                                     u"You receive online orders and get your restaurant page."}},
    KeyedText{u"d_free_PROPERTY", {u"تستقبل الحجوزات عبر الإنترنت وتحصل على صفحة منشأتك.",
                                   u"Vous recevez des réservations en ligne et obtenez la page de votre établissement.",
                                   u"You receive online bookings and get your property page."}},
    KeyedText{u"d_free_locked", {u"تبقى الميزات المدفوعة مقفلة؛ افتحها متى شئت بتعبئة رصيد لدى وكيل.",
                                 u"Les fonctionnalités payantes restent verrouillées ; ouvrez-les à tout moment par une recharge chez un agent.",
                                 u"Paid features stay locked; open them any time with a top-up at an agent."}},
    KeyedText{u"d_noOnline", {u"لا دفع عبر الإنترنت: تُفتح الميزات بمجرد أن يسجّل الوكيل التعبئة.",
                              u"Pas de paiement en ligne : les fonctionnalités s'ouvrent dès que l'agent enregistre la recharge.",
                              u"No online payment: features open as soon as the agent records the top-up."}},
    KeyedText{u"choose", {u"اختر هذا العرض", u"Choisir cette offre", u"Choose this offer"}},
    KeyedText{u"chosen", {u"عرضك: {name}", u"Votre offre : {name}", u"Your offer: {name}"}},
    KeyedText{u"change", {u"تغيير", u"Changer", u"Change"}},
    KeyedText{u"pickTitle", {u"اختر عرضك", u"Choisissez votre offre", u"Choose your offer"}},
    KeyedText{u"sentTitle", {u"وصل طلبك", u"Votre demande est arrivée", u"Your request has arrived"}},
    KeyedText{u"sentBody", {u"سيتصل بك وكيل Velmora. تدفع نقدًا للوكيل.",
                            u"Un agent Velmora va vous appeler. Vous payez en espèces à l'agent.",
                            u"A Velmora agent will call you. You pay in cash to the agent."}},
    KeyedText{u"yourOffer", {u"العرض المطلوب", u"Offre demandée", u"Requested offer"}},
    KeyedText{u"st_NEW", {u"جديد", u"Nouvelle", u"New"}},
    KeyedText{u"st_CONTACTED", {u"تم الاتصال", u"Contacté", u"Contacted"}},
    KeyedText{u"st_CHARGED", {u"تمت التعبئة", u"Rechargé", u"Topped up"}},
    KeyedText{u"st_REJECTED", {u"مرفوض", u"Refusée", u"Rejected"}},
    KeyedText{u"help_NEW", {u"لم يتصل بك أي وكيل بعد.", u"Aucun agent ne vous a encore contacté.",
                            u"No agent has contacted you yet."}},
    KeyedText{u"help_CONTACTED", {u"اتصل بك الوكيل. ادفع له نقدًا لتعبئة رصيدك.",
                                  u"L'agent vous a contacté. Payez-le en espèces pour recharger votre solde.",
                                  u"The agent contacted you. Pay them in cash to top up your balance."}},
    KeyedText{u"help_CHARGED", {u"تمت تعبئة رصيدك والميزات مفتوحة.",
                                u"Votre solde est rechargé et les fonctionnalités sont ouvertes.",
                                u"Your balance is topped up and features are open."}},
    KeyedText{u"help_REJECTED", {u"رُفض الطلب: {reason}", u"Demande refusée : {reason}", u"Request rejected: {reason}"}},
    KeyedText{u"changeOffer", {u"تغيير العرض", u"Changer d'offre", u"Change offer"}},
    KeyedText{u"newRequest", {u"طلب عرض جديد", u"Demander une nouvelle offre", u"Request a new offer"}},
    KeyedText{u"requestOffer", {u"طلب عرض", u"Demander une offre", u"Request an offer"}},
    KeyedText{u"requestOfferHelp", {u"اختر عرضًا: يتصل بك وكيل Velmora لتحصيل الدفع نقدًا.",
                                    u"Choisissez une offre : un agent Velmora vous appelle pour encaisser le paiement en espèces.",
                                    u"Choose an offer: a Velmora agent calls you to collect the cash payment."}},
    KeyedText{u"noRequest", {u"لم تطلب أي عرض بعد.", u"Vous n'avez pas encore demandé d'offre.",
                             u"You have not requested an offer yet."}},
    KeyedText{u"sendError", {u"تعذّر الإرسال. تحقق من الاتصال وحاول مرة أخرى.",
                             u"Envoi impossible. Vérifiez la connexion et réessayez.",
                             u"Could not send. Check the connection and try again."}},
    KeyedText{u"disabled", {u"العروض غير متاحة حاليًا.", u"Les offres ne sont pas disponibles pour le moment.",
                            u"Offers are not available right now."}},
    KeyedText{u"loadError", {u"تعذّر التحميل. تحقق من الاتصال.", u"Chargement impossible. Vérifiez la connexion.",
                             u"Could not load. Check the connection."}},
    KeyedText{u"retry", words::retry},
    KeyedText{u"close", words::close},
    KeyedText{u"cancel", words::cancel},
    KeyedText{u"reg_PENDING_REVIEW", {u"قيد المراجعة", u"En cours d'examen", u"Under review"}},
    KeyedText{u"reg_PENDING_REVIEW_body", {
        u"وصل تسجيلك. تراجعه Velmora، ويفتح التطبيق تلقائيًا بعد الموافقة.",
        u"Votre inscription est arrivée. Velmora l'examine, et l'application s'ouvre d'elle-même une fois approuvée.",
        u"Your registration has arrived. Velmora reviews it, and the app opens by itself once approved."}},
    KeyedText{u"reg_REJECTED", {u"رُفض التسجيل", u"Inscription refusée", u"Registration rejected"}},
    KeyedText{u"reg_REJECTED_body", {u"اتصل بـ Velmora أو بوكيلك لمعرفة السبب.",
                                     u"Contactez Velmora ou votre agent pour en connaître la raison.",
                                     u"Contact Velmora or your agent to learn why."}},
    KeyedText{u"reg_SUSPENDED", {u"الحساب موقوف", u"Compte suspendu", u"Account suspended"}},
    KeyedText{u"reg_SUSPENDED_body", {u"اتصل بـ Velmora.", u"Contactez Velmora.", u"Contact Velmora."}},
};
// clang-format on

} // namespace

// Ties the object to this table and to one language. The rows are constexpr with static storage,
// so they exist before any object is built and outlive it. The language is settled here once: for
// a code such as "de" the table falls back to Arabic, and languageCode() then reports "ar", not
// the code that was passed in.
OfferStrings::OfferStrings(QStringView languageCode) : m_table{kOfferTexts, languageCode} {}

// Callers get their object here because the constructor is private. It is built straight in the
// caller's storage, without a copy. No method changes the language afterwards, so after a language
// switch the caller has to call of() again, or texts and amounts stay in the old language.
OfferStrings OfferStrings::of(QStringView languageCode)
{
    return OfferStrings(languageCode);
}

// Gives the rows themselves, independent of any language, so that a check can compare the three
// forms of each. The span owns nothing but stays valid for the whole run, because the array is
// static. Its length follows the array, whose size is deduced from the rows, so adding a row needs
// no count to be changed.
std::span<const KeyedText> OfferStrings::table()
{
    return kOfferTexts;
}

// Values go in under the placeholder's name without braces: giftEquals needs "gift" and "total".
// They must be finished text. Amounts come from money(), and {months} and {giftMonths} need the
// number together with its unit, since "All features open for {months} from the last payment."
// adds no unit of its own. A misspelt key raises no error; it shows up on screen as the key.
QString OfferStrings::t(QStringView key, const QHash<QString, QString>& params) const
{
    return m_table.text(key, params);
}

// Lets a caller use one key whether or not the text has a form of its own for restaurants.
// k(u"short_FREE") finds short_FREE_RESTAURANT and gives "Online orders and the restaurant page
// only."; k(u"short_PLAN_20000") finds no longer key and uses its own row. No values are passed
// on, so only texts without placeholders belong here; the rows ending in _RESTAURANT have none.
QString OfferStrings::k(QStringView key) const
{
    // Held in a named local because the QStringView taken below only points into it: the
    // characters must live until t() has returned its own QString.
    const QString longer = key.toString() + QLatin1Char('_') + kind.toString();
    // The table is asked with contains() first, because t() answers an unknown key with the key
    // itself, so its result could not show that the longer key is missing.
    return t(m_table.contains(longer) ? QStringView{longer} : key);
}

// Takes minor units, not whole ones. The language is the one the table settled on, not the code
// given to of(), so an amount matches the sentence around it even when an unknown code fell back
// to Arabic.
QString OfferStrings::money(qint64 amountMinor) const
{
    return PlanFormat::standard().money(languageCode(), amountMinor);
}

// The codes with a title are PLAN_20000, PLAN_10000 and FREE. The digits in a code are not read:
// the amount in the title comes from amountMinor alone, so the caller has to pass the offer's real
// price. In English, PLAN_10000 gives the money text followed by " offer". A code without a row,
// say "OTHER", shows as "name_OTHER".
QString OfferStrings::offerName(const QString& code, qint64 amountMinor) const
{
    // The amount is formatted and passed for FREE too. A value that the text does not name is not
    // used, so the free offer needs no branch of its own.
    return t(QStringLiteral("name_") + code, {{QStringLiteral("amount"), money(amountMinor)}});
}

} // namespace velmora
