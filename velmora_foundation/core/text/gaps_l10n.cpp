/*
 * Holds the fixed Arabic, French and English texts for paying by transfer, sending the proof,
 * marking an item sold out and naming an order, and reads them in one language. forLang() binds
 * the table to a language; s() and f() then pass each key on to LanguageTable, while payError()
 * uses find() so that it can tell a missing key from a text. The table is constant and shared by
 * all instances. A key is tied to its accessor only by its spelling, so rename both together.
 */
#include "velmora_foundation/core/text/gaps_l10n.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/text_table.h"

#include <array>

namespace velmora {

namespace {
// key | ar | fr | en
constexpr std::array<KeyedText, 41> kGapsL10nTable{{
    {u"payTitle", {u"سدّد ما عليك", u"Régler ce que vous devez", u"Pay what you owe"}},
    {u"payAgentOnly", {u"سدّد عند وكيلك.", u"Réglez chez votre agent.", u"Pay at your agent."}},
    {u"payHow",
     {u"سدّد عند وكيلك، أو بحوالة {methods} إلى حساب Velmora:",
      u"Réglez chez votre agent, ou par virement {methods} sur le compte Velmora :",
      u"Pay at your agent, or by {methods} transfer to the Velmora account:"}},
    {u"payAccount", {u"رقم الحساب", u"Numéro de compte", u"Account number"}},
    {u"payHolder", {u"باسم", u"Au nom de", u"Holder"}},
    {u"payCopy", {u"انسخ الرقم", u"Copier le numéro", u"Copy number"}},
    {u"payCopied", {u"نُسخ رقم الحساب.", u"Numéro de compte copié.", u"Account number copied."}},
    {u"paySent", {u"أرسلت المبلغ", u"J'ai envoyé le montant", u"I sent the amount"}},
    {u"payFormTitle",
     {u"أرسلت المبلغ بحوالة", u"J'ai envoyé le montant par virement", u"I sent the amount by transfer"}},
    {u"payMethod", {u"الطريقة", u"Moyen", u"Method"}},
    {u"payAmount", {u"المبلغ (دج)", u"Montant (DA)", u"Amount (DZD)"}},
    {u"payDate", {u"تاريخ الحوالة", u"Date du virement", u"Transfer date"}},
    {u"payNote", {u"ملاحظة (اختيارية)", u"Note (facultative)", u"Note (optional)"}},
    {u"payReceiptPick", {u"اختر صورة الوصل", u"Choisir la photo du reçu", u"Choose the receipt photo"}},
    {u"payReceiptCant",
     {u"اختيار الصورة غير متاح على هذا الجهاز بعد. أرسل الإثبات من الحاسوب أو سدّد عند وكيلك.",
      u"Le choix d'image n'est pas encore disponible sur cet appareil. Envoyez la preuve depuis l'ordinateur ou "
      u"réglez chez votre agent.",
      u"Picking an image is not available on this device yet. Send the proof from a computer or pay at your "
      u"agent."}},
    {u"paySubmit", {u"أرسل", u"Envoyer", u"Send"}},
    {u"payCancel", words::cancel},
    {u"payDone",
     {u"وصل إثباتك. ننظر فيه ونشحن رصيدك بعد التأكد.", u"Preuve reçue. Nous la vérifions et créditons votre solde.",
      u"Proof received. We will check it and top up your balance."}},
    {u"payHistory", {u"إثباتاتي", u"Mes preuves", u"My proofs"}},
    {u"payPending", {u"قيد المراجعة", u"En vérification", u"Under review"}},
    {u"payConfirmed", {u"أُكّد", u"Confirmé", u"Confirmed"}},
    {u"payRejected", {u"رُفض: {reason}", u"Refusé : {reason}", u"Rejected: {reason}"}},
    {u"payErrAmount", {u"اكتب المبلغ بالدينار.", u"Saisissez le montant en dinars.", u"Enter the amount in dinars."}},
    {u"payErrReceipt", {u"اختر صورة الوصل.", u"Choisissez la photo du reçu.", u"Choose the receipt photo."}},
    {u"err.PAYMENT_ACCOUNT_NOT_SET",
     {u"السداد بحوالة غير متاح الآن. سدّد عند وكيلك.", u"Le virement n'est pas disponible. Réglez chez votre agent.",
      u"Transfers are not available now. Pay at your agent."}},
    {u"err.PAYMENT_METHOD_DISABLED",
     {u"هذه الطريقة غير مقبولة الآن.", u"Ce moyen n'est pas accepté pour le moment.",
      u"This method is not accepted now."}},
    {u"err.PAID_ON_FUTURE",
     {u"تاريخ الحوالة في المستقبل.", u"La date du virement est dans le futur.",
      u"The transfer date is in the future."}},
    {u"err.PAID_ON_TOO_OLD",
     {u"الحوالة أقدم من 90 يوماً. تواصل مع الدعم.", u"Virement de plus de 90 jours. Contactez le support.",
      u"Transfer older than 90 days. Contact support."}},
    {u"err.FILE_TOO_LARGE",
     {u"الصورة كبيرة (5 ميغا على الأكثر).", u"Image trop grande (5 Mo au plus).", u"Image too large (5 MB max)."}},
    {u"err.UNSUPPORTED_FILE",
     {u"الملف ليس صورة مقبولة.", u"Le fichier n'est pas une image acceptée.", u"The file is not an accepted image."}},
    {u"err.UNREADABLE_FILE", words::pictureUnreadable},
    {u"err.TOO_MANY_PENDING",
     {u"لك 5 إثباتات قيد المراجعة. انتظر الرد عليها.", u"Vous avez 5 preuves en vérification. Attendez la réponse.",
      u"You have 5 proofs under review. Wait for the answer."}},
    {u"err.GENERIC", {u"تعذّر الإرسال. حاول مرة أخرى.", u"Échec de l'envoi. Réessayez.", u"Could not send. Try again."}},
    {u"soldOutAsk", {u"إلى متى؟", u"Jusqu'à quand ?", u"Until when?"}},
    {u"soldOutToday", {u"نفد اليوم", u"Épuisé aujourd'hui", u"Sold out today"}},
    {u"soldOutTodayHint",
     {u"يعود متوفراً وحده غداً الساعة 05:00.", u"Redevient disponible seul demain à 05:00.",
      u"Comes back on its own tomorrow at 05:00."}},
    {u"soldOutManual",
     {u"غير متوفر حتى أعيده", u"Indisponible jusqu'à ce que je le remette", u"Unavailable until I bring it back"}},
    {u"soldOutManualHint",
     {u"يبقى مخفياً حتى تعيده بنفسك.", u"Reste masqué jusqu'à ce que vous le remettiez.",
      u"Stays hidden until you bring it back."}},
    {u"soldOutUntilMorning",
     {u"نفد اليوم · يعود 05:00", u"Épuisé aujourd'hui · retour 05:00", u"Sold out today · back 05:00"}},
    {u"soldOutUntilBack",
     {u"غير متوفر حتى تعيده", u"Indisponible jusqu'à remise", u"Unavailable until you bring it back"}},
    {u"orderNo", {u"الطلب رقم {n}", u"commande n° {n}", u"order no. {n}"}},
}};
} // namespace

// LanguageTable keeps a view of the rows, which is sound here because the table lives for the
// whole run. It also settles the language: for "de" the object reads Arabic, and languageCode()
// returns "ar", not the code passed in.
GapsL10n::GapsL10n(QStringView languageCode) : m_table{kGapsL10nTable, languageCode} {}

// The constructor is private, so code outside the class starts here. Each call makes a new object
// for one language; an object made earlier does not follow a later change of language.
GapsL10n GapsL10n::forLang(QStringView languageCode)
{
    return GapsL10n(languageCode);
}

// A view of the rows, not a copy, valid for the whole run. The array's size is written by hand:
// when adding a text raise it by exactly one, since a size too large would leave an empty row at
// the end of this view.
std::span<const KeyedText> GapsL10n::table()
{
    return kGapsL10nTable;
}

QString GapsL10n::s(QStringView key) const
{
    // A misspelt key does not fail: "payTitel" would come back as "payTitel" and show on the
    // screen. The texts of "payHow", "payRejected" and "orderNo" hold placeholders, which stay in
    // braces when read this way; they need f().
    return m_table.text(key);
}

// The names in `values` carry no braces: "n" with "12" turns "order no. {n}" into "order no. 12".
// "payRejected" expects "reason" and "orderNo" expects "n"; neither has an accessor of its own, so
// the caller must spell both the key and the name as the table does.
QString GapsL10n::f(QStringView key, const QHash<QString, QString>& values) const
{
    return m_table.text(key, values);
}

QString GapsL10n::payHow(const QString& methods) const
{
    // The name "methods" must match the placeholder in all three languages of the row. With "A /
    // B" the English text reads "Pay at your agent, or by A / B transfer to the Velmora account:".
    return f(u"payHow", {{QStringLiteral("methods"), methods}});
}

QString GapsL10n::payError(QStringView code) const
{
    // The prefix keeps server codes apart from the screen's own keys: "FILE_TOO_LARGE" finds
    // "err.FILE_TOO_LARGE", while a code that happened to be "payTitle" would look for
    // "err.payTitle" and get the generic message.
    QString key = QStringLiteral("err.");
    key += code;
    // find() and not s(), because s() would return an unknown key such as "err.OTHER" itself and
    // the user would read that. An empty code looks for "err." and also ends at the generic
    // message. To give a new code its own message, add its "err." row; nothing changes here.
    return m_table.find(key).value_or(s(u"err.GENERIC"));
}

} // namespace velmora
