/*
 * Holds the texts of the customer complaint dialog as a table of keys with Arabic, French and
 * English wording, and looks them up for one language. A ComplaintStrings made by of() ties the
 * table to a language, and its accessors all go through text(). Keys starting with "r." name the
 * complaint reasons, the rest the dialog's own parts. The array size is fixed at 15: a row too
 * many does not compile, but a removed row leaves an empty entry at the end unless the size is
 * lowered too.
 */
#include "velmora_restaurant/orders/l10n/complaint_strings.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_restaurant/orders/domain/customer_complaint.h"

#include <array>

namespace velmora {

namespace {

// key | ar | fr | en.
constexpr std::array<KeyedText, 15> kComplaintStringsTable{{
    {u"button", {u"شكوى على الزبون", u"Signaler le client", u"Report the customer"}},
    {u"title", {u"شكوى على الزبون", u"Signaler le client", u"Report the customer"}},
    {u"help",
     {u"اختر السبب. تُسجَّل الشكوى في سجل الطلب وتراجعها الإدارة، ويفقد الزبون غير المؤكد «مؤكد بالطلب».",
      u"Choisissez le motif. Le signalement est inscrit dans l'historique de la commande et examiné par "
      u"l'administration ; un client non vérifié perd « vérifié par commande ».",
      u"Choose the reason. The report is recorded on the order and reviewed by the admin team; an unverified customer "
      u"loses \"verified by order\"."}},
    {u"note", {u"اشرح باختصار", u"Expliquez brièvement", u"Explain briefly"}},
    {u"send", {u"أرسل الشكوى", u"Envoyer", u"Send report"}},
    {u"cancel", words::cancel},
    {u"sent", {u"سُجّلت الشكوى.", u"Signalement enregistré.", u"Report recorded."}},
    {u"ok", words::ok},
    {u"windowClosed",
     {u"انتهت مهلة الشكوى (48 ساعة بعد اكتمال الطلب).",
      u"Le délai de signalement est passé (48 heures après la fin de la commande).",
      u"The reporting window has closed (48 hours after the order was completed)."}},
    {u"failed",
     {u"تعذّر إرسال الشكوى. حاول مرة أخرى.", u"Échec de l'envoi. Réessayez.", u"Could not send the report. Try again."}},
    {u"r.refusedPayment",
     {u"رفض الدفع أو دفع أقل", u"A refusé de payer ou a payé moins", u"Refused to pay or paid less"}},
    {u"r.notReachable",
     {u"لم يكن في العنوان ولم يردّ", u"Absent à l'adresse et injoignable", u"Not at the address and unreachable"}},
    {u"r.abusive", {u"سلوك مسيء", u"Comportement abusif", u"Abusive behaviour"}},
    {u"r.fakeOrder", {u"طلب وهمي", u"Fausse commande", u"Fake order"}},
    {u"r.other", words::otherReason},
}};

} // namespace

ComplaintStrings::ComplaintStrings(QStringView languageCode) : m_table{kComplaintStringsTable, languageCode} {}

// The constructor is private and explicit, so callers choose a language by name here and no code
// turns into a ComplaintStrings by accident.
ComplaintStrings ComplaintStrings::of(QStringView languageCode)
{
    return ComplaintStrings{languageCode};
}

// The span points at a constant with static lifetime, so it stays valid for the whole run. It
// covers every row in all languages, whatever language an instance uses.
std::span<const KeyedText> ComplaintStrings::table()
{
    return kComplaintStringsTable;
}

QString ComplaintStrings::text(QStringView key) const
{
    return m_table.text(key);
}

QString ComplaintStrings::reason(ComplaintReason reason) const
{
    // labelKey has to give one of the "r." keys of the table. A new reason without its row would
    // show its raw key on screen, as that is the last fallback of text().
    return text(labelKey(reason));
}

} // namespace velmora
