/*
 * Holds the texts of the plan page, the feature locks and the plan notices as a compile-time table
 * in Arabic, French and English, and reads them for one chosen language. Page texts have fixed
 * keys; plan names, offers, features and notices have a prefix plus a code. t() is the general
 * lookup with placeholders. planName() adds its prefix and goes through t(), while feature() asks
 * the table directly so that it can give its own answer for an unknown code. Amounts and dates
 * arrive as values, but the two years of a payment and the one year of the gift are written into
 * the sentences.
 */
#include "velmora_plans/l10n/plan_strings.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/text_table.h"

#include <array>

namespace velmora {

namespace {

// The plan's state when no feature is locked, whichever the reason.
constexpr UiText kAllOpen{u"كل الميزات مفتوحة", u"Toutes les fonctionnalités sont ouvertes", u"All features are open"};

// clang-format off
constexpr std::array kPlanTexts{
    // The plan page's header and current plan.
    KeyedText{u"title", {u"باقتي", u"Mon forfait", u"My plan"}},
    KeyedText{u"subtitle", {u"باقتك ورصيدك وهديتك وتاريخ القفل", u"Votre forfait, solde, cadeau et date de verrouillage",
                            u"Your plan, balance, gift and lock date"}},
    KeyedText{u"current", {u"باقتك الحالية", u"Votre forfait actuel", u"Your current plan"}},
    KeyedText{u"open", kAllOpen},
    KeyedText{u"closed", {u"الميزات المدفوعة مقفلة", u"Les fonctionnalités payantes sont verrouillées",
                          u"Paid features are locked"}},
    KeyedText{u"until", {u"حتى {date}", u"jusqu'au {date}", u"until {date}"}},
    KeyedText{u"noEnd", {u"بلا تاريخ انتهاء", u"sans date de fin", u"no end date"}},
    // Plan names.
    KeyedText{u"plan_FREE", words::free},
    KeyedText{u"plan_PAID", {u"باقة مدفوعة", u"Forfait payant", u"Paid plan"}},
    KeyedText{u"plan_TRIAL", {u"تجربة مجانية", u"Essai gratuit", u"Free trial"}},
    KeyedText{u"plan_GRACE", {u"فترة سماح الإطلاق", u"Période de grâce du lancement", u"Launch grace period"}},
    KeyedText{u"plan_MANUAL", {u"مفعّلة من الإدارة", u"Activé par l'administration", u"Enabled by the administration"}},
    KeyedText{u"plan_PLANS_DISABLED", kAllOpen},
    KeyedText{u"plan_NOT_APPLICABLE", kAllOpen},
    // Figures.
    KeyedText{u"balance", {u"الرصيد المدفوع", u"Solde payé", u"Paid balance"}},
    KeyedText{u"balanceHelp", {u"تُقتطع منه عمولاتك", u"Vos commissions y sont prélevées",
                               u"Your commissions are taken from it"}},
    KeyedText{u"gift", {u"رصيد الهدية (ترويجي)", u"Solde cadeau (promotionnel)", u"Gift balance (promotional)"}},
    KeyedText{u"giftHelp", {u"يُستعمل قبل الرصيد المدفوع", u"Utilisé avant le solde payé", u"Used before the paid balance"}},
    KeyedText{u"giftLine", {u"{amount} تنتهي في {date}", u"{amount} expire le {date}", u"{amount} expires on {date}"}},
    KeyedText{u"paidUntil", {u"تاريخ القفل", u"Date de verrouillage", u"Lock date"}},
    KeyedText{u"paidUntilHelp", {
        u"سنتان بعد آخر دفعة للباقة. كل دفعة جديدة بقيمة {min} أو أكثر تمدّده.",
        u"Deux ans après le dernier paiement du forfait. Chaque nouveau paiement de {min} ou plus la prolonge.",
        u"Two years after the last plan payment. Every new payment of {min} or more extends it."}},
    // Offers.
    KeyedText{u"offers", {u"الباقات", u"Forfaits", u"Plans"}},
    KeyedText{u"offer_FREE", words::free},
    KeyedText{u"offer_FREE_body", {u"الطلبات عبر الإنترنت وصفحة المتجر فقط، بعمولات كاملة.",
                                   u"Commandes en ligne et page de la boutique uniquement, commissions complètes.",
                                   u"Online orders and the shop page only, full commissions."}},
    KeyedText{u"offer_PLAN_10000", {u"باقة {amount}", u"Forfait {amount}", u"{amount} plan"}},
    KeyedText{u"offer_PLAN_10000_body", {
        u"ادفع {amount} أو أكثر: كل الميزات لمدة سنتين، ويصبح المبلغ رصيدًا لعمولاتك.",
        u"Payez {amount} ou plus : toutes les fonctionnalités pendant deux ans, et le montant devient un solde pour vos commissions.",
        u"Pay {amount} or more: all features for two years, and the amount becomes a balance for your commissions."}},
    KeyedText{u"offer_PLAN_20000", {u"باقة {amount}", u"Forfait {amount}", u"{amount} plan"}},
    KeyedText{u"offer_PLAN_20000_body", {
        u"ادفع {amount} أو أكثر: كل الميزات لمدة سنتين، مع هدية {gift} صالحة سنة مع الدفعة الأولى.",
        u"Payez {amount} ou plus : toutes les fonctionnalités pendant deux ans, plus un cadeau de {gift} valable un an avec le premier paiement.",
        u"Pay {amount} or more: all features for two years, plus a {gift} gift valid one year with the first payment."}},
    KeyedText{u"offer_PLAN_20000_noGift", {
        u"ادفع {amount} أو أكثر: كل الميزات لمدة سنتين. هدية الدفعة الأولى لم تعد متاحة لك.",
        u"Payez {amount} ou plus : toutes les fonctionnalités pendant deux ans. Le cadeau du premier paiement ne vous est plus proposé.",
        u"Pay {amount} or more: all features for two years. The first-payment gift is no longer available to you."}},
    KeyedText{u"yours", {u"باقتك", u"Votre forfait", u"Your plan"}},
    // Paying.
    KeyedText{u"unlock", {u"افتح كل الميزات", u"Débloquer toutes les fonctionnalités", u"Unlock all features"}},
    KeyedText{u"howToPay", {u"كيف أدفع؟", u"Comment payer ?", u"How do I pay?"}},
    KeyedText{u"payBody", {
        u"يتم الدفع لدى وكيلك أو في كشك Velmora. ادفع {min} على الأقل: يصبح المبلغ رصيدًا لعمولاتك وتُفتح كل الميزات فورًا لمدة سنتين.",
        u"Le paiement se fait auprès de votre agent ou dans un kiosque Velmora. Payez au moins {min} : le montant devient un solde pour vos commissions et toutes les fonctionnalités s'ouvrent aussitôt pour deux ans.",
        u"Payment is made with your agent or at a Velmora kiosk. Pay at least {min}: the amount becomes a balance for your commissions and all features open right away for two years."}},
    KeyedText{u"askAgent", {u"اطلب المساعدة من وكيلك", u"Demander de l'aide à votre agent", u"Ask your agent for help"}},
    KeyedText{u"close", words::close},
    // Trial.
    KeyedText{u"trialTitle", {u"تجربة مجانية", u"Essai gratuit", u"Free trial"}},
    KeyedText{u"trialAvailable", {
        u"يمكنك تجربة كل الميزات مجانًا لمدة {days}، مرة واحدة. اسأل وكيلك.",
        u"Vous pouvez essayer toutes les fonctionnalités gratuitement pendant {days}, une seule fois. Demandez à votre agent.",
        u"You can try all features for {days} for free, once. Ask your agent."}},
    KeyedText{u"trialUsed", {u"استُعملت التجربة المجانية من قبل.", u"L'essai gratuit a déjà été utilisé.",
                             u"The free trial has already been used."}},
    KeyedText{u"trialRunning", {u"تجربتك المجانية سارية حتى {date}.", u"Votre essai gratuit dure jusqu'au {date}.",
                                u"Your free trial runs until {date}."}},
    // Features and payments.
    KeyedText{u"lockedList", {u"الميزات المقفلة في المجاني", u"Fonctionnalités verrouillées en Gratuit",
                              u"Features locked in Free"}},
    KeyedText{u"openList", {u"الميزات المدفوعة", u"Fonctionnalités payantes", u"Paid features"}},
    KeyedText{u"payments", {u"دفعاتك", u"Vos paiements", u"Your payments"}},
    KeyedText{u"reversed", {u"مُلغاة", u"annulé", u"reversed"}},
    KeyedText{u"terms", {
        u"الرصيد المدفوع غير قابل للاسترداد، وما يتبقى منه بعد سنتين من آخر دفعة للباقة يسقط. الهدية رصيد ترويجي غير قابل للسحب أو الاسترداد، صالح سنة واحدة.",
        u"Le solde payé n'est pas remboursable, et ce qui en reste deux ans après le dernier paiement du forfait est perdu. Le cadeau est un solde promotionnel, ni retirable ni remboursable, valable un an.",
        u"The paid balance is not refundable, and what is left two years after the last plan payment is forfeited. The gift is a promotional balance, not withdrawable or refundable, valid one year."}},
    // Loading.
    KeyedText{u"retry", words::retry},
    KeyedText{u"loadError", {u"تعذّر تحميل باقتك. تحقق من الاتصال.", u"Impossible de charger votre forfait. Vérifiez la connexion.",
                             u"Could not load your plan. Check the connection."}},
    // Locks.
    KeyedText{u"lockedTitle", {u"«{feature}» مقفلة في الباقة المجانية", u"« {feature} » est verrouillé dans le forfait Gratuit",
                               u"“{feature}” is locked in the Free plan"}},
    KeyedText{u"lockedBody", {
        u"ادفع {min} لدى وكيلك أو في كشك لفتح كل الميزات لمدة سنتين. بياناتك محفوظة.",
        u"Payez {min} auprès de votre agent ou dans un kiosque pour débloquer toutes les fonctionnalités pendant deux ans. Vos données sont conservées.",
        u"Pay {min} with your agent or at a kiosk to unlock all features for two years. Your data is kept."}},
    KeyedText{u"lockedSnack", {u"«{feature}» مقفلة في الباقة المجانية.", u"« {feature} » est verrouillé dans le forfait Gratuit.",
                               u"“{feature}” is locked in the Free plan."}},
    // Notices.
    KeyedText{u"n_balanceExpiry", {
        u"يجب استعمال {amount} في العمولات قبل {date}، وإلا تُقفل الميزات المدفوعة ويسقط الباقي.",
        u"{amount} doivent être utilisés en commissions avant le {date}, sinon les fonctionnalités payantes se verrouillent et le reste est perdu.",
        u"{amount} must be used in commissions before {date}, or paid features lock and the rest is forfeited."}},
    KeyedText{u"n_lockSoon", {u"تُقفل الميزات المدفوعة في {date}. ادفع {min} للاحتفاظ بها.",
                              u"Les fonctionnalités payantes se verrouillent le {date}. Payez {min} pour les garder.",
                              u"Paid features lock on {date}. Pay {min} to keep them."}},
    KeyedText{u"n_grace", {
        u"بدأت الباقات. ميزاتك مفتوحة حتى {date}. ادفع {min} للاحتفاظ بها.",
        u"Les forfaits ont commencé. Vos fonctionnalités sont ouvertes jusqu'au {date}. Payez {min} pour les garder.",
        u"Plans have started. Your features are open until {date}. Pay {min} to keep them."}},
    KeyedText{u"n_trial", {u"تجربتك المجانية سارية حتى {date}.", u"Votre essai gratuit dure jusqu'au {date}.",
                           u"Your free trial runs until {date}."}},
    KeyedText{u"n_giftExpiring", {u"هديتك بقيمة {amount} تنتهي في {date}.", u"Votre cadeau de {amount} expire le {date}.",
                                  u"Your {amount} gift expires on {date}."}},
    KeyedText{u"n_open", {u"باقتي", u"Mon forfait", u"My plan"}},
    // Features of restaurants.
    KeyedText{u"f_TABLES", {u"الطاولات والطلب بـ QR من الطاولة", u"Tables et commande QR à table",
                            u"Tables and QR table ordering"}},
    KeyedText{u"f_TABLE_RESERVATIONS", {u"حجز الطاولات", u"Réservations de tables", u"Table reservations"}},
    KeyedText{u"f_POS", {u"الكاشير", u"Caisse", u"Cashier"}},
    KeyedText{u"f_KITCHEN", {u"المطبخ", u"Cuisine", u"Kitchen"}},
    KeyedText{u"f_STAFF", {u"الموظفون", u"Employés", u"Staff"}},
    KeyedText{u"f_REPORTS", words::reports},
    KeyedText{u"f_INVENTORY", {u"المخزون", u"Stock", u"Inventory"}},
    KeyedText{u"f_SCHEDULING", {u"الطلبات المجدولة والقبول التلقائي", u"Commandes programmées et acceptation automatique",
                                u"Scheduled orders and auto-accept"}},
    KeyedText{u"f_COMBOS", {u"الوجبات المركّبة والتخفيضات المؤقتة", u"Menus combinés et remises temporaires",
                            u"Combos and timed discounts"}},
    KeyedText{u"f_REVIEW_REPLY", {u"الرد على المراجعات", u"Réponse aux avis", u"Replying to reviews"}},
    KeyedText{u"f_LOYALTY", {u"برنامج الولاء", u"Programme de fidélité", u"Loyalty program"}},
    KeyedText{u"f_MULTI_RESTAURANT", {u"عدة مطاعم", u"Plusieurs restaurants", u"Multiple restaurants"}},
    // Features of lodgings, which share the plan service.
    KeyedText{u"f_STAY_RECEPTION", {u"حجوزات الاستقبال", u"Réservations à l'accueil", u"Front-desk booking"}},
    KeyedText{u"f_STAY_HOUSEKEEPING", {u"التنظيف والصيانة", u"Ménage et maintenance", u"Housekeeping and maintenance"}},
    KeyedText{u"f_STAY_STAFF", {u"الموظفون", u"Employés", u"Staff"}},
    KeyedText{u"f_STAY_CHANNELS", {u"القنوات ومزامنة iCal", u"Canaux et synchronisation iCal", u"Channels and iCal sync"}},
    KeyedText{u"f_STAY_MESSAGING", {u"الرسائل", u"Messages", u"Messages"}},
    KeyedText{u"f_STAY_FOLIO", {u"النزلاء والفواتير", u"Clients et factures", u"Guests and invoices"}},
    KeyedText{u"f_STAY_NIGHT_AUDIT", {u"التدقيق الليلي والمصاريف", u"Audit de nuit et dépenses", u"Night audit and expenses"}},
    KeyedText{u"f_STAY_REPORTS", words::reports},
    KeyedText{u"f_STAY_PRICING", {u"التسعير المتقدم", u"Tarification avancée", u"Advanced pricing"}},
    KeyedText{u"f_STAY_PORTFOLIO", {u"عدة منشآت", u"Plusieurs établissements", u"Multiple properties"}},
};
// clang-format on

} // namespace

// Binds the object to kPlanTexts, which is constant data with static storage, so the caller has
// nothing to keep alive for it. Some rows share one text, which matters when editing: kAllOpen
// serves open, plan_PLANS_DISABLED and plan_NOT_APPLICABLE, so a change to it shows in all three
// places. Likewise words::free serves plan_FREE and offer_FREE, and words::reports serves the
// report feature of restaurants and that of lodgings.
PlanStrings::PlanStrings(QStringView languageCode) : m_table{kPlanTexts, languageCode} {}

// Fixes the language for the object it returns. Texts already read from it do not follow a later
// language switch, so a page has to ask for a new object and read its texts again. A short-lived
// object is enough for a single sentence: planNoticeText() calls t() on the temporary and returns
// the result, which works because t() hands back a QString of its own.
PlanStrings PlanStrings::of(QStringView languageCode)
{
    return PlanStrings(languageCode);
}

// Hands out the rows with all three languages, for code that walks the table instead of looking up
// one key. The compiler does not check that keys are unique or that the three forms of a row name
// the same placeholders, as n_lockSoon does with {date} and {min}; a walk over this span can. The
// span points at the static array and stays valid for the whole run.
std::span<const KeyedText> PlanStrings::table()
{
    return kPlanTexts;
}

// Fills placeholders from values by name, so each key sets what the caller has to supply: giftLine
// needs "amount" and "date", offer_PLAN_20000_body needs "amount" and "gift", and lockedBody needs
// "min". Values are inserted as finished text. {days} in trialAvailable therefore takes the number
// with its unit: the English "for {days} for free" needs "30 days", not "30". The lengths written
// out as "two years" or "one year" are not values, so a change of those terms means editing every
// sentence that states them, in three languages.
QString PlanStrings::t(QStringView key, const QHash<QString, QString>& values) const
{
    return m_table.text(key, values);
}

// Gives the display name of a feature code: "POS" finds f_POS, which is "Cashier" in English.
// Lodging codes carry STAY_ in the code itself, so "STAY_STAFF" finds f_STAY_STAFF and stays apart
// from f_STAFF, although both read "Staff". The name can serve as the {feature} value of
// lockedTitle and lockedSnack. Those sentences bring their own quotation marks, so the name has to
// go in bare: “Cashier” is locked in the Free plan.
QString PlanStrings::feature(const QString& code) const
{
    // Uses find() instead of t(), because t() would answer an unknown code with the whole key. For
    // a code "OTHER" without a row, t() would show "f_OTHER", while value_or() shows "OTHER"
    // without the inner prefix.
    return m_table.find(QStringLiteral("f_") + code).value_or(code);
}

// Names the state a plan is in, not an offer for sale: "TRIAL" gives "Free trial" and "GRACE"
// gives "Launch grace period", while PLAN_10000 and PLAN_20000 have their titles under offer_ and
// no row here. "PLANS_DISABLED" and "NOT_APPLICABLE" give the same sentence, so code that must
// tell them apart has to compare the codes, not the texts. Unlike feature(), a code without a row
// comes back with its prefix, as in "plan_OTHER".
QString PlanStrings::planName(const QString& code) const
{
    // No values are passed, so a text under plan_ has to be complete as it stands, without
    // placeholders.
    return t(QStringLiteral("plan_") + code);
}

} // namespace velmora
