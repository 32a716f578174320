/*
 * Supplies the wording of the account deletion flow in Arabic, French and English. A constant
 * table maps each key to its three texts, and separate sets of plural forms hold the sentences
 * whose grammar depends on a number of points. An object is bound to one language when built:
 * fixed texts are looked up by key, texts with placeholders are looked up and then filled, and
 * server refusal codes get a prefix before the lookup. The point sentences bypass the table and
 * take only the language code from it. The text methods are const and can be called in any order.
 */
#include "velmora_auth/l10n/deletion_strings.h"

#include "velmora_auth/l10n/legal_texts.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/count_words.h"

#include <array>

namespace velmora {

namespace {

// key | ar | fr | en.
constexpr std::array<KeyedText, 39> kDeletionStringsTable{{
    {u"tile", {u"حذف الحساب", u"Supprimer mon compte", u"Delete account"}},
    {u"title", {u"حذف حسابك", u"Supprimer votre compte", u"Delete your account"}},
    {u"intro",
     {u"الحذف نهائي. نؤكد أولاً أن الرقم رقمك.",
      u"La suppression est définitive. Nous vérifions d'abord que le numéro est bien le vôtre.",
      u"Deletion is permanent. We first check that the number is yours."}},
    {u"erased",
     {u"يُمحى: رقمك، اسمك، بريدك وربط Google، رموز أجهزتك وجلساتك، مفضلتك، عناوينك الدقيقة، ووثائقك.",
      u"Effacés : votre numéro, nom, e-mail et liaison Google, jetons d'appareils et sessions, favoris, adresses "
      u"précises et pièces.",
      u"Erased: your number, name, e-mail and Google link, device tokens and sessions, favourites, precise addresses "
      u"and documents."}},
    {u"kept",
     {u"يبقى دون أي هوية (يفرضه القانون): الطلبات والحجوزات والرحلات ومبالغها، ودفتر الحسابات والفواتير.",
      u"Conservés sans aucune identité (obligation légale) : commandes, réservations, trajets et montants, grand livre "
      u"et factures.",
      u"Kept with no identity (required by law): orders, bookings, rides and their amounts, the ledger and invoices."}},
    {u"ack",
     {u"فهمت أن الحذف نهائي ولا يُتراجع عنه.", u"Je comprends que la suppression est définitive.",
      u"I understand deletion is permanent."}},
    {u"start", {u"تأكيد رقمي وحذف الحساب", u"Vérifier mon numéro et supprimer", u"Verify my number and delete"}},
    {u"codeLabel", {u"الرمز (6 أرقام)", u"Code (6 chiffres)", u"Code (6 digits)"}},
    {u"codeSent", {u"أرسلنا رمزاً إلى {p}.", u"Code envoyé au {p}.", u"Code sent to {p}."}},
    {u"confirm", {u"احذف حسابي", u"Supprimer mon compte", u"Delete my account"}},
    {u"sendSms",
     {u"أرسل الرسالة {b} من رقمك إلى {to}. ننتظر وصولها ثم نحذف الحساب.",
      u"Envoyez le message {b} depuis votre numéro au {to}. Dès sa réception, le compte est supprimé.",
      u"Send the message {b} from your number to {to}. As soon as it arrives, the account is deleted."}},
    {u"openSms", {u"افتح الرسائل", u"Ouvrir les messages", u"Open messages"}},
    {u"waiting", {u"ننتظر رسالتك…", u"En attente de votre SMS…", u"Waiting for your SMS…"}},
    {u"blockedTitle",
     {u"لا يمكن حذف الحساب الآن:", u"Le compte ne peut pas être supprimé pour le moment :",
      u"The account cannot be deleted right now:"}},
    {u"b.ACTIVE_ORDERS",
     {u"لديك طلب أو رحلة أو حجز جارٍ: انتظر انتهاءه أو ألغِه.",
      u"Vous avez une commande, un trajet ou une réservation en cours : attendez la fin ou annulez-la.",
      u"You have an order, ride or booking in progress: wait for it to end or cancel it."}},
    {u"b.PENDING_WITHDRAWAL",
     {u"لديك طلب سحب نقدي قيد المعالجة.", u"Une demande de retrait est en cours de traitement.",
      u"A cash withdrawal request is being processed."}},
    {u"b.PARTNER_DEBT",
     {u"على نشاطك دين عمولات: سدّده أولاً.", u"Votre activité a une dette de commissions : réglez-la d'abord.",
      u"Your business owes commissions: settle them first."}},
    {u"b.CUSTOMER_BALANCE",
     {u"في محفظتك رصيد مالي: استعمله أو اتصل بالدعم لاسترجاعه.",
      u"Votre portefeuille a un solde : utilisez-le ou contactez le support pour le récupérer.",
      u"Your wallet has a balance: use it or contact support to get it back."}},
    {u"b.PARTNER_BALANCE",
     {u"لنشاطك رصيد مالي مستحق: اتصل بالدعم لتسويته.", u"Votre activité a un solde dû : contactez le support.",
      u"Your business has a balance due: contact support."}},
    {u"b.FLOAT_BALANCE",
     {u"لديك رصيد وكيل لشحن الزبائن.", u"Vous avez un solde d'agent pour recharger les clients.",
      u"You have an agent balance for topping up customers."}},
    {u"b.ACTIVE_PARTNER",
     {u"أنت صاحب نشاط معتمد: اتصل بالإدارة لتسوية حسابه وإغلاقه أولاً.",
      u"Vous avez une activité partenaire validée : contactez l'administration pour solder et fermer son compte "
      u"d'abord.",
      u"You run an approved partner business: contact the administration to settle and close it first."}},
    {u"b.STAFF_ACCOUNT",
     {u"هذا حساب موظف أو وكيل: يُزال من الفريق أولاً.",
      u"C'est un compte d'employé ou d'agent : il doit d'abord être retiré de l'équipe.",
      u"This is a staff or agent account: it must be removed from the team first."}},
    {u"expired",
     {u"انتهت صلاحية الطلب، ابدأ من جديد.", u"La demande a expiré, recommencez.",
      u"The request expired, start again."}},
    {u"again", {u"ابدأ من جديد", u"Recommencer", u"Start again"}},
    {u"deleted",
     {u"حُذف حسابك. شكراً لاستعمالك Velmora.", u"Votre compte a été supprimé. Merci d'avoir utilisé Velmora.",
      u"Your account has been deleted. Thank you for using Velmora."}},
    {u"noPhone",
     {u"أضف رقم هاتفك وأكّده أولاً، أو اطلب الحذف من الدعم.",
      u"Ajoutez et confirmez d'abord votre numéro, ou demandez la suppression au support.",
      u"Add and confirm your number first, or ask support to delete the account."}},
    {u"errGeneric",
     {u"تعذّر الاتصال، حاول بعد قليل.", u"Connexion impossible, réessayez dans un instant.",
      u"Could not connect, try again shortly."}},
    {u"errCode", {u"الرمز غير صحيح أو انتهت صلاحيته.", u"Code incorrect ou expiré.", u"Wrong or expired code."}},
    {u"cancelApps",
     {u"سيُلغى طلب الشراكة قيد المراجعة، وتُحذف وثائقه.",
      u"Votre demande de partenariat en attente sera annulée et ses pièces supprimées.",
      u"Your pending partner application will be cancelled and its documents deleted."}},
    {u"lossBody",
     {u"في حسابك نقاط ومكافآت. تسقط مع الحذف ولا تُسترجع.",
      u"Votre compte a des points et récompenses. Ils sont perdus avec la suppression.",
      u"Your account has points and rewards. They are lost with the deletion."}},
    {u"lossConfirm", {u"نعم، احذف حسابي", u"Oui, supprimer mon compte", u"Yes, delete my account"}},
    {u"googleConfirm",
     {u"لتأكيد الحذف، أعد الدخول بحساب Google نفسه.", u"Pour confirmer, reconnectez-vous avec le même compte Google.",
      u"To confirm, sign in again with the same Google account."}},
    {u"googleUnsupported",
     {u"أعد الدخول بـ Google من نسخة الويب لتأكيد الحذف، أو اطلب الحذف من الدعم.",
      u"Reconnectez-vous avec Google depuis la version web pour confirmer, ou demandez la suppression au support.",
      u"Sign in again with Google from the web version to confirm, or ask support to delete the account."}},
    {u"errTooSoon",
     {u"أرسلنا رمزاً إلى رقمك قبل قليل. انتظر دقيقة ثم أعد المحاولة.",
      u"Un code vient d’être envoyé à votre numéro. Attendez une minute puis réessayez.",
      u"A code was just sent to your number. Wait a minute and try again."}},
    {u"errGoogle",
     {u"هذا ليس حساب Google الذي دخلت به، أو انتهت مهلة الدخول. أعد المحاولة.",
      u"Ce n'est pas le compte Google utilisé pour la connexion, ou la connexion a expiré. Réessayez.",
      u"This is not the Google account you signed in with, or the sign-in expired. Try again."}},
    {u"privacy", legal_texts::privacy},
    {u"terms", legal_texts::terms},
    {u"back", words::back},
    {u"done", words::done},
}};

// The points at stake, "{n}" in the form of their count.
constexpr CountWords kForfeit{
    u"ستخسر {n} نقطة من نقاطك ومكافآتك. لا تُسترجع بعد الحذف.",
    u"ستخسر {n} نقطتين من نقاطك ومكافآتك. لا تُسترجعان بعد الحذف.",
    u"ستخسر {n} نقاط من نقاطك ومكافآتك. لا تُسترجع بعد الحذف.",
    u"ستخسر {n} نقطة من نقاطك ومكافآتك. لا تُسترجع بعد الحذف.",
    u"Vous perdrez {n} point (points et récompenses). Il n’est pas récupérable après la suppression.",
    u"Vous perdrez {n} points (points et récompenses). Ils ne sont pas récupérables après la suppression.",
    u"You will lose {n} point (points and rewards). It cannot be recovered after deletion.",
    u"You will lose {n} points (points and rewards). They cannot be recovered after deletion."};
// The forms are told apart by position alone, as in kForfeit: four Arabic, two French, two
// English. Swapping two of them still compiles and only shows as bad grammar. The Arabic forms
// follow the noun after a number: singular for one, dual for two, plural for three to ten, and
// singular again from eleven, which is why the first and fourth texts are the same.
constexpr CountWords kAckPoints{u"فهمت أن الحذف نهائي، وأني أخسر {n} نقطة.",
                                u"فهمت أن الحذف نهائي، وأني أخسر {n} نقطتين.",
                                u"فهمت أن الحذف نهائي، وأني أخسر {n} نقاط.",
                                u"فهمت أن الحذف نهائي، وأني أخسر {n} نقطة.",
                                u"Je comprends que la suppression est définitive et que je perds {n} point.",
                                u"Je comprends que la suppression est définitive et que je perds {n} points.",
                                u"I understand deletion is permanent and that I lose {n} point.",
                                u"I understand deletion is permanent and that I lose {n} points."};
// Same order of forms again, but the rows do not follow the languages: the fourth Arabic form
// opens the second row, just before the French pair. The title gives only the amount; that the
// points cannot be recovered is said by kForfeit.
constexpr CountWords kLossTitle{u"ستخسر {n} نقطة",          u"ستخسر {n} نقطتين",        u"ستخسر {n} نقاط",
                                u"ستخسر {n} نقطة",          u"Vous perdrez {n} point",  u"Vous perdrez {n} points",
                                u"You will lose {n} point", u"You will lose {n} points"};

} // namespace

// The table is a constant at namespace scope and lives as long as the program, so the object stays
// usable however long a screen keeps it. The constructor is private, which leaves of() as the way
// for other code to pick a language.
DeletionStrings::DeletionStrings(QStringView languageCode) : m_table{kDeletionStringsTable, languageCode} {}

// Returns a small object by value for one language. No method changes the language afterwards, so
// a screen that switches language has to ask for a new object.
DeletionStrings DeletionStrings::of(QStringView languageCode)
{
    return DeletionStrings{languageCode};
}

// Gives the rows of all three languages at once, whatever language an object was made for, which
// is why it is static. The plural sentences are not among them, as they are kept outside the
// table.
std::span<const KeyedText> DeletionStrings::table()
{
    // The size of the array is written out as 39, so adding a text means raising that number too.
    // One row too many does not compile, while a number set too high compiles and leaves blank
    // rows at the end of this span.
    return kDeletionStringsTable;
}

// The fixed getters of the header pass their key through here. A misspelt key raises no error but
// turns up on screen as the text, so the key in a getter and the key in the table must match
// letter for letter. Placeholders are not filled on this path, so the texts with {p}, {b} or {to}
// have methods of their own.
QString DeletionStrings::t(QStringView key) const
{
    return m_table.text(key);
}

// The prefix keeps server codes apart from the flow's own keys. ACTIVE_ORDERS becomes
// "b.ACTIVE_ORDERS" and finds its sentence, while a code that happened to be "title" would look
// for "b.title" and not pull in the page title.
QString DeletionStrings::blocker(const QString& code) const
{
    // Uses find() and not text() because text() falls back to the key it was given, which here
    // would show the added "b." to the user. With the optional result the fallback can be the code
    // as the server sent it, so a code without a row still shows something.
    return m_table.find(QString(QStringLiteral("b.") + code)).value_or(code);
}

// The names in `values` are written without braces: "p" fills {p}. They must match the
// placeholders in all three texts of the row. Since values are placed by name, each language can
// put them where its own word order needs them.
QString DeletionStrings::filled(QStringView key, const QHash<QString, QString>& values) const
{
    return m_table.text(key, values);
}

QString DeletionStrings::codeSent(const QString& p) const
{
    // In a right-to-left Arabic sentence a bare phone number can be reordered on display, for
    // instance with its plus sign at the wrong end. Wrapping the number keeps its characters in
    // reading order.
    return filled(u"codeSent", {{QStringLiteral("p"), ltrPart(p)}});
}

// `b` is the message to send and `to` is the number that receives it. Both are strings, so
// swapping the arguments compiles and would tell the user to send the wrong text to the wrong
// place.
QString DeletionStrings::sendSms(const QString& b, const QString& to) const
{
    // Each value is wrapped on its own. Wrapped together they could not stand apart in the
    // sentence, where {b} and {to} have words between them.
    return filled(u"sendSms", {{QStringLiteral("b"), ltrPart(b)}, {QStringLiteral("to"), ltrPart(to)}});
}

// `points` only chooses the grammar and `shown` is what gets printed, so both must describe the
// same amount. With 1 and "1" the English text starts "You will lose 1 point"; with 3 and "3" it
// starts "You will lose 3 points".
QString DeletionStrings::forfeit(double points, const QString& shown) const
{
    return kForfeit.fillShown(m_table.languageCode(), points, shown);
}

// Wording for an acknowledgement that names the amount; ack() is the one without it. Pass the same
// pair of values as to forfeit(), or the warning and the acknowledgement will speak of different
// losses.
QString DeletionStrings::ackPoints(double points, const QString& shown) const
{
    return kAckPoints.fillShown(m_table.languageCode(), points, shown);
}

// Takes a whole count and no ready-made text, unlike the two methods above. A double passed here
// loses its fraction: 2.5 becomes 2, and the title would then disagree with a forfeit() text that
// shows 2.5.
QString DeletionStrings::lossTitle(qint64 points) const
{
    return kLossTitle.fill(m_table.languageCode(), points);
}

} // namespace velmora
