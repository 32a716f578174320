/*
 * Supplies the wording of the account statement and the fines page in Arabic, French and English.
 * One constant table pairs each key with its three texts, taking the retry, ok and cancel wording
 * from the shared common words. An AccountStrings object joins that table to one language when it
 * is built, and t() then looks texts up by key alone. Two fines introductions sit side by side,
 * one stating a fine of zero and one naming no value; nothing here chooses between them, so the
 * caller has to ask for the key that fits the fines it shows.
 */
#include "velmora_plans/l10n/account_strings.h"

#include "velmora_foundation/core/text/common_words.h"

#include <array>

namespace velmora {

namespace {
// key | ar | fr | en
constexpr std::array<KeyedText, 28> kAccountStringsTable{{
    // The account statement.
    {u"title", {u"حسابي مع Velmora", u"Mon compte avec Velmora", u"My account with Velmora"}},
    {u"loadError", {u"تعذّر تحميل كشف الحساب.", u"Impossible de charger le relevé.", u"Could not load the statement."}},
    {u"retry", words::retry},
    {u"intro",
     {u"كشف حسابك مع المنصة لفترة: العمولات على طلباتك، والغرامات (غرامات الطلبات الفائتة)، ثم المجموع المستحق.",
      u"Votre relevé avec la plateforme sur une période : les commissions sur vos commandes, les pénalités "
      u"(amendes des commandes manquées), puis le total dû.",
      u"Your statement with the platform for a period: commissions on your orders, penalties (missed-order "
      u"fines), then the total due."}},
    {u"rangeHelp",
     {u"اختر أول يوم وآخر يوم في الفترة.", u"Choisissez le premier et le dernier jour de la période.",
      u"Choose the first and the last day of the period."}},
    {u"ok", words::ok},
    {u"cancel", words::cancel},
    {u"commissions", {u"العمولات", u"Commissions", u"Commissions"}},
    {u"noCommissions",
     {u"لا عمولات في هذه الفترة.", u"Aucune commission sur cette période.", u"No commissions in this period."}},
    {u"penalties", {u"الغرامات", u"Pénalités", u"Penalties"}},
    {u"noPenalties",
     {u"لا غرامات في هذه الفترة.", u"Aucune pénalité sur cette période.", u"No penalties in this period."}},
    {u"missedOrder",
     {u"طلب فائت: لم يُرد عليه في الوقت", u"Commande manquée : pas de réponse à temps",
      u"Missed order: not answered in time"}},
    {u"waived", {u"معفاة", u"Annulée", u"Waived"}},
    {u"waivedLaunch",
     {u"معفاة خلال فترة الإطلاق", u"Annulée pendant la période de lancement", u"Waived during the launch period"}},
    {u"waivedBecause", {u"سبب الإعفاء: ", u"Annulée car : ", u"Waived because: "}},
    {u"due",
     {u"المجموع المستحق (العمولات + الغرامات)", u"Total dû (commissions + pénalités)",
      u"Total due (commissions + penalties)"}},
    {u"paid", {u"المدفوع للمنصة", u"Payé à la plateforme", u"Paid to the platform"}},
    {u"points",
     {u"نقاط حُوّلت إلى رصيد العمولة", u"Points convertis en solde de commission",
      u"Points converted to commission balance"}},
    {u"balanceOwe", {u"الرصيد الحالي (عليك)", u"Solde actuel (vous devez)", u"Current balance (you owe)"}},
    {u"balanceFavour",
     {u"الرصيد الحالي (لصالحك)", u"Solde actuel (en votre faveur)", u"Current balance (in your favour)"}},
    {u"limit", {u"حد الدين", u"Plafond de dette", u"Debt limit"}},
    {u"blocked",
     {u"بلغت حد الدين: الطلبات متوقفة حتى تسدّد.",
      u"Plafond de dette atteint : les commandes sont suspendues "
      u"jusqu'au paiement.",
      u"Debt limit reached: orders are paused until you pay."}},
    {u"lowBalance",
     {u"اقتربت من حد الدين. سدّد قبل أن تتوقف الطلبات.",
      u"Vous approchez du plafond de dette. Payez avant "
      u"l'arrêt des commandes.",
      u"You are close to the debt limit. Pay before orders stop."}},
    // The fines page.
    {u"finesTitle", {u"الغرامات", u"Amendes", u"Fines"}},
    {u"finesLoadError", {u"تعذّر تحميل الغرامات", u"Impossible de charger les amendes", u"Could not load fines"}},
    {u"finesIntro",
     {u"كل طلب جديد لا يُرد عليه في الوقت يُلغى ويُحسب فائتاً، مع غرامة عدم الرد بقيمتها الحالية (0 دج: معفاة "
      u"خلال فترة الإطلاق). كثرة الطلبات الفائتة توقف استقبال الطلبات حتى تعيد فتحه. اقبل كل طلب أو ارفضه في "
      u"الوقت.",
      u"Toute nouvelle commande sans réponse à temps est annulée et comptée comme manquée, avec l'amende de "
      u"non-réponse à sa valeur actuelle (0 DA : annulée pendant la période de lancement). Trop de commandes "
      u"manquées suspendent la réception jusqu'à ce que vous la rouvriez. Acceptez ou refusez chaque commande à "
      u"temps.",
      u"Any new order not answered in time is cancelled and counted as missed, with the no-response fine at its "
      u"current value (0 DZD: waived during the launch period). Too many missed orders pause receiving until you "
      u"reopen it. Accept or decline each order in time."}},
    // Once a fine charges an amount, the intro names no value: the list shows what each costs.
    {u"finesIntroCharged",
     {u"كل طلب جديد لا يُرد عليه في الوقت يُلغى ويُحسب فائتاً، مع غرامة عدم الرد بقيمتها الحالية. كثرة الطلبات "
      u"الفائتة توقف استقبال الطلبات حتى تعيد فتحه. اقبل كل طلب أو ارفضه في الوقت.",
      u"Toute nouvelle commande sans réponse à temps est annulée et comptée comme manquée, avec l'amende de "
      u"non-réponse à sa valeur actuelle. Trop de commandes manquées suspendent la réception jusqu'à ce que vous "
      u"la rouvriez. Acceptez ou refusez chaque commande à temps.",
      u"Any new order not answered in time is cancelled and counted as missed, with the no-response fine at its "
      u"current value. Too many missed orders pause receiving until you reopen it. Accept or decline each order "
      u"in time."}},
    {u"noFines", {u"لا غرامات", u"Aucune amende", u"No fines"}},
}};
} // namespace

// Fixes both the table and the language for this object, which is why t() takes no language. The
// texts come in the order Arabic, French, English, and a new row has to keep it: swapped texts
// would still compile and appear under the wrong language. A new row also needs the table's
// written size of 28 raised, or the code does not compile.
AccountStrings::AccountStrings(QStringView languageCode) : m_table{kAccountStringsTable, languageCode} {}

// Builds a new object at each call instead of handing out a shared one, so objects for two
// languages can be used side by side. After a change of interface language, a caller needs another
// call to get texts in the new one.
AccountStrings AccountStrings::of(QStringView languageCode)
{
    return AccountStrings(languageCode);
}

// Exposes all the rows with their three languages, whatever language an object was built for,
// which suits code that has to go through the keys rather than look one up. The span refers to a
// constant with static storage, so it stays valid for the whole run and its rows cannot be changed
// through it.
std::span<const KeyedText> AccountStrings::table()
{
    return kAccountStringsTable;
}

// Hands the lookup to m_table, which was given the language at construction; `values` is passed on
// untouched. Keys are plain text that the compiler does not check against the table, so renaming
// one there means changing its callers too. The "waivedBecause" text ends with a colon and a space
// in all three languages, ready for a reason to follow, and trimming it would run the two
// together.
QString AccountStrings::t(QStringView key, const QHash<QString, QString>& values) const
{
    return m_table.text(key, values);
}

} // namespace velmora
