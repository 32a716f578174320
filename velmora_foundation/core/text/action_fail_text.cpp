/*
 * Turns the outcome of an action that failed or had to be queued into words for the user. The
 * table here supplies Arabic, French and English texts by key, and actionFailTexts() hands it out.
 * The other functions choose a key and look it up in the `strings` they are given, not in the
 * table directly. The queued_ keys have no row in this table, so `strings` must carry them from
 * elsewhere.
 */
#include "velmora_foundation/core/text/action_fail_text.h"

#include "velmora_foundation/core/text/common_words.h"

namespace velmora {

namespace {

// Key -> Arabic, French, English: a text for each kind of failure, then for each store problem.
constexpr KeyedText kActionFailTable[] = {
    {u"not_sent_not_saved",
     {u"لم يُحفظ على هذا الحاسوب ({r}) ولم يُرسل: {e}", u"Ni enregistré sur cet ordinateur ({r}) ni envoyé : {e}",
      u"Not saved on this computer ({r}) and not sent: {e}"}},
    {u"store_no_space", {u"القرص ممتلئ", u"le disque est plein", u"the disk is full"}},
    {u"store_not_writable",
     {u"لا يمكن الكتابة في المجلد", u"le dossier est protégé en écriture", u"the folder cannot be written to"}},
    {u"store_locked",
     {u"برنامج كاشير آخر يستعمل الملف", u"un autre programme de caisse utilise le fichier",
      u"another counter program is using the file"}},
    {u"store_blocked",
     {u"تعذّرت قراءة عمليات حُفظت من قبل", u"des opérations enregistrées plus tôt sont illisibles",
      u"operations saved earlier could not be read"}},
    {u"store_other", {u"تعذّرت كتابة الملف", u"le fichier n’a pas pu être écrit", u"the file could not be written"}},
    {u"err_network", {u"لا اتصال بالخادم", u"Pas de connexion au serveur", u"No connection to the server"}},
    {u"err_forbidden", {u"ليست لديك صلاحية لهذا العمل", u"Vous n’avez pas ce droit", u"You do not have permission"}},
    {u"err_plan_locked", words::errorPlanLocked},
    {u"err_needs_approval", {u"يلزم رمز مدير", u"Code responsable requis", u"Manager PIN required"}},
    {u"err_wrong_pin", {u"رمز المدير غير صحيح", u"Code incorrect", u"Wrong manager PIN"}},
    {u"err_locked",
     {u"محاولات كثيرة، حاول بعد قليل", u"Trop d’essais, réessayez plus tard", u"Too many attempts, try again later"}},
    {u"err_no_shift", {u"افتح وردية أولاً", u"Ouvrez d’abord une caisse", u"Open a shift first"}},
    {u"err_table_busy",
     {u"على هذه الطاولة حساب مفتوح — افتحه وأضف عليه", u"Cette table a une addition ouverte — ajoutez dessus",
      u"This table has an open tab — add to it"}},
    {u"err_closed", {u"الطلب مغلق", u"Commande clôturée", u"The order is closed"}},
    {u"err_unavailable",
     {u"صنف غير متوفر أو اختيار غير صالح", u"Plat indisponible ou choix invalide",
      u"Item unavailable or invalid selection"}},
    {u"err_refund_needed",
     {u"المدفوع أكبر من الحساب الجديد: ألغِ الطلب بإرجاع",
      u"Le payé dépasse la nouvelle addition : annulez avec remboursement",
      u"Paid exceeds the new total: cancel with refund"}},
    {u"err_invalid", {u"بيانات غير صالحة", u"Données invalides", u"Invalid data"}},
    {u"err_generic", {u"حدث خطأ، حاول مجدداً", u"Une erreur est survenue", u"Something went wrong"}},
};

} // namespace

std::span<const KeyedText> actionFailTexts()
{
    // The span views a constant of static lifetime, so it stays valid and copies no rows; its
    // length follows the array, so a new row is included by itself.
    return kActionFailTable;
}

// A failure that also carries a store problem gets a sentence naming both causes; otherwise the
// text of its kind is the whole answer.
QString actionFailText(const LayeredTextTable& strings, const ActionFailure& failure)
{
    const QString text = strings(textKey(failure.kind()));
    if (!failure.notSaved())
        return text;
    // The names must match the {r} and {e} marks in all three languages. With the texts of
    // store_no_space and err_network, the English reads: Not saved on this computer (the disk is
    // full) and not sent: No connection to the server.
    return strings(u"not_sent_not_saved", {{QStringLiteral("r"), storeProblemText(strings, *failure.notSaved())},
                                           {QStringLiteral("e"), text}});
}

// The two flags pick one of four keys: `online` decides between slow and offline, `unpaid` adds
// the _pay ending. Online and unpaid, for example, gives queued_slow_pay.
QString queuedActionText(const LayeredTextTable& strings, bool online, bool unpaid)
{
    if (unpaid)
        return strings(online ? u"queued_slow_pay" : u"queued_offline_pay");
    return strings(online ? u"queued_slow" : u"queued_offline");
}

// Gives a bare phrase, without capital or full stop in French and English, because
// actionFailText() sets it in brackets inside a longer sentence.
QString storeProblemText(const LayeredTextTable& strings, StoreProblem problem)
{
    return strings(textKey(problem));
}

} // namespace velmora
