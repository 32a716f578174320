/*
 * Holds the texts of the rewards screens in Arabic, French and English, and looks them up by key
 * for one language. An object is made for a language code, and t then passes the key and the
 * arguments to its table. Names in braces, such as {p} or {cap}, are places for arguments and must
 * be the same in all three languages of an entry. The keys starting with st_ and sec_ end in the
 * status and sector codes that RewardsOperation documents, so a new code needs a new entry here.
 */
#include "velmora_rewards/l10n/rewards_strings.h"

#include "velmora_foundation/core/text/common_words.h"

namespace velmora {

namespace {

// Quotation marks inside texts are the plain character; the Arabic tiers isolate their percents.
constexpr KeyedText kRewardsStringsTable[] = {
    {u"title", {u"قبول الدفع بالمكافآت", u"Paiement par récompenses", u"Accept payment with rewards"}},
    {u"receiptCash", {u"المطلوب تحصيله نقداً", u"À encaisser en espèces", u"Cash to collect"}},
    {u"subtitle",
     {u"يدفع زبائن Velmora جزءاً من مبلغك بمكافآتهم، وتربح فوقه حافزاً",
      u"Les clients Velmora paient une partie de votre montant avec leurs récompenses, et vous gagnez un bonus en plus",
      u"Velmora customers pay part of your amount with their rewards, and you earn a bonus on top"}},
    {u"featureOff",
     {u"الدفع بالمكافآت لم يُفتح بعد في Velmora. يمكنك ضبطه الآن، ويعمل حين تفتحه الإدارة.",
      u"Le paiement par récompenses n’est pas encore ouvert sur Velmora. Réglez-le dès maintenant : il fonctionnera "
      u"dès son ouverture.",
      u"Paying with rewards is not open on Velmora yet. You can set it now; it works once it opens."}},
    {u"switch", {u"أقبل الدفع بالمكافآت", u"J’accepte les récompenses", u"I accept rewards"}},
    {u"switchOn",
     {u"يرى الزبائن \"يقبل المكافآت حتى {p}\" قبل أن يطلبوا.",
      u"Les clients voient « Accepte les récompenses jusqu’à {p} » avant de commander.",
      u"Customers see \"Accepts rewards up to {p}\" before they order."}},
    {u"switchOff",
     {u"مطفأ: لا يدفع أحد بالمكافآت عندك.", u"Désactivé : personne ne paie avec des récompenses chez vous.",
      u"Off: nobody pays with rewards here."}},
    {u"percent", {u"أقصى حصة من مبلغك", u"Part maximale de votre montant", u"Maximum share of your amount"}},
    {u"percentHelp",
     {u"حتى {p} من كل طلب أو رحلة أو حجز، والباقي نقداً.",
      u"Jusqu’à {p} de chaque commande, course ou réservation ; le reste en espèces.",
      u"Up to {p} of each order, trip or booking; the rest in cash."}},
    {u"save", words::save},
    {u"saved", {u"حُفظ.", u"Enregistré.", u"Saved."}},
    {u"saveFailed",
     {u"تعذّر الحفظ، حاول مجدداً.", u"Échec de l’enregistrement, réessayez.", u"Could not save, try again."}},
    {u"ownerOnly",
     {u"المالك وحده يغيّر هذا الإعداد.", u"Seul le propriétaire peut modifier ce réglage.",
      u"Only the owner can change this setting."}},
    {u"howTitle", {u"كيف يُحسب حافزك؟", u"Comment votre bonus est-il calculé ?", u"How is your bonus calculated?"}},
    {u"howIntro",
     {u"ما يدفعه الزبون بالمكافآت يصلك عند اكتمال الخدمة، مع حافز من Velmora حسب حصته من مبلغك:",
      u"Ce que le client paie en récompenses vous parvient à la fin du service, avec un bonus Velmora selon sa part "
      u"de votre montant :",
      u"What the customer pays with rewards reaches you when the service is complete, with a Velmora bonus based on "
      u"its share of your amount:"}},
    {u"tierUnder",
     {u"أقل من \u206650%\u2069 من المبلغ: المكافأة + {p}", u"Moins de 50 % du montant : récompense + {p}",
      u"Under 50% of the amount: reward + {p}"}},
    {u"tierHalf",
     {u"من \u206650%\u2069 إلى أقل من \u2066100%\u2069: المكافأة + {p}", u"De 50 % à moins de 100 % : récompense + {p}",
      u"From 50% to under 100%: reward + {p}"}},
    {u"tierFull",
     {u"\u2066100%\u2069 (كله بالمكافآت): ضعف المكافأة", u"100 % (tout en récompenses) : le double de la récompense",
      u"100% (all in rewards): double the reward"}},
    {u"example",
     {u"مثال: طلب بـ {total}، يدفع الزبون {rewards} بالمكافآت \u2190 يصلك {got}.",
      u"Exemple : une commande de {total}, le client paie {rewards} en récompenses \u2192 vous recevez {got}.",
      u"Example: a {total} order, the customer pays {rewards} in rewards \u2192 you get {got}."}},
    {u"rules",
     {u"لا حافز على مكافأة أهديتها ثم صُرفت عندك. الحافز بعد اكتمال الخدمة فقط؛ الإلغاء يعيد المكافأة للزبون. سقف "
      u"الحافز هذا الشهر: {cap}؛ بعده تُقبل المكافآت بلا حافز.",
      u"Pas de bonus sur une récompense que vous avez offerte puis dépensée chez vous. Bonus seulement après la fin du "
      u"service ; une annulation rend la récompense au client. Plafond de bonus ce mois-ci : {cap} ; au-delà, les "
      u"récompenses sont acceptées sans bonus.",
      u"No bonus on a reward you gifted and that is then spent with you. Bonus only after the service is complete; a "
      u"cancellation returns the reward to the customer. Bonus cap this month: {cap}; beyond it, rewards are accepted "
      u"without bonus."}},
    {u"delivery",
     {u"للسائقين: رسوم توصيل الطعام تتبع إعدادك أنت. إن كان مطفأً تُدفع الرسوم نقداً دائماً.",
      u"Livreurs : les frais de livraison de repas suivent votre propre réglage. S’il est désactivé, les frais sont "
      u"toujours payés en espèces.",
      u"Couriers: food delivery fees follow your own setting. If it is off, the fee is always paid in cash."}},
    {u"balanceTitle", {u"رصيد مكافآتك", u"Votre solde de récompenses", u"Your rewards balance"}},
    {u"balanceHelp",
     {u"تُقتطع منه عمولات Velmora أولاً، ثم من رصيدك. لا يُسحب ولا يُهدى ولا يُحوَّل.",
      u"Les commissions Velmora y sont prises d’abord, puis sur votre solde. Il ne peut être ni retiré, ni offert, ni "
      u"transféré.",
      u"Velmora commissions are taken from it first, then from your balance. It cannot be withdrawn, gifted or "
      u"transferred."}},
    {u"month", {u"هذا الشهر", u"Ce mois-ci", u"This month"}},
    {u"monthRewards", {u"وصلك بالمكافآت", u"Reçu en récompenses", u"Received in rewards"}},
    {u"monthBonus", {u"حافزك", u"Votre bonus", u"Your bonus"}},
    {u"monthCount", {u"العمليات", u"Opérations", u"Operations"}},
    {u"recent", {u"آخر العمليات", u"Dernières opérations", u"Latest operations"}},
    {u"none",
     {u"لا عمليات بالمكافآت بعد.", u"Aucune opération en récompenses pour l’instant.", u"No rewards payments yet."}},
    {u"st_HELD",
     {u"بانتظار اكتمال الخدمة", u"En attente de la fin du service", u"Waiting for the service to complete"}},
    {u"st_SETTLED", {u"وصلك", u"Reçu", u"Received"}},
    {u"st_RETURNED", {u"أُلغي، عاد للزبون", u"Annulé, rendu au client", u"Cancelled, returned to the customer"}},
    {u"capped", {u"بلغ السقف", u"Plafond atteint", u"Cap reached"}},
    {u"sec_FOOD", {u"طلب", u"Commande", u"Order"}},
    {u"sec_FOOD_DELIVERY", words::delivery},
    {u"sec_DRIVE", {u"رحلة", u"Course", u"Trip"}},
    {u"sec_STAY", {u"حجز", u"Réservation", u"Booking"}},
    {u"bonusPlus", {u"حافز {b}", u"bonus {b}", u"bonus {b}"}},
    {u"notKind",
     {u"قبول المكافآت للمطاعم والسائقين والإقامة فقط.", u"Réservé aux restaurants, chauffeurs et hébergements.",
      u"For restaurants, drivers and stays only."}},
    {u"loadFailed", {u"تعذّر التحميل.", u"Échec du chargement.", u"Could not load."}},
    {u"retry", {u"أعد المحاولة", u"Réessayer", u"Retry"}},
};

} // namespace

// Binds the shared table to one language. The table is a constant with static storage, so it
// outlives each RewardsStrings object. For another language a new object is made, as nothing here
// changes the code afterwards.
RewardsStrings::RewardsStrings(QStringView languageCode) : m_table{kRewardsStringsTable, languageCode} {}

// Does the same as the constructor, under a name that reads well at the place of use.
RewardsStrings RewardsStrings::of(QStringView languageCode)
{
    return RewardsStrings{languageCode};
}

// The whole table with all its languages, independent of any object, for code that goes through
// the entries instead of asking for one key. The span points to static data and stays valid for
// the whole run. Entries for save and sec_FOOD_DELIVERY take their texts from the common words, so
// a change of those words shows up here too.
std::span<const KeyedText> RewardsStrings::table()
{
    return kRewardsStringsTable;
}

// The texts put no percent sign next to {p}, and RewardsTiers::percent gives none either: for 2000
// bp it returns "20", so the caller has to pass "20%". The tierFull text takes no argument and
// says "double", which matches the default full rate of 10000 bp: a reward of 100000 earns a bonus
// of 100000. For the example text, RewardsTiers::bonus with its default rates gives 20000 on a
// reward of 50000, as exactly half already counts as the middle tier; {got} is then 70000 in minor
// units.
QString RewardsStrings::t(QStringView key, const Args& args) const
{
    return m_table.text(key, args);
}

} // namespace velmora
