/*
 * Holds the Arabic, French and English texts of the sign-in and phone screens in one constant
 * table and looks them up for a single language. An AuthV2Strings object is bound to its language
 * when built, and screen texts go through text(), which yields something to show even for an
 * unknown key. Error codes go through find() instead, under an "err." or "pcErr." prefix, so that
 * a missing entry can be noticed and replaced. The failure methods at the end chain those lookups
 * and differ in what they show when no text exists.
 */
#include "velmora_auth/l10n/auth_v2_strings.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"

#include <array>

namespace velmora {

namespace {

// key | ar | fr | en. Screen texts first, then the texts of the server's error codes.
constexpr std::array<KeyedText, 75> kAuthV2StringsTable{{
    {u"staffCodeLink",
     {u"عندي رمز من الإدارة أو الوكيل", u"J’ai un code de l’administration ou de l’agent",
      u"I have a code from the admin or my agent"}},
    {u"staffCodeHelp",
     {u"إن لم تستطع الدخول (هاتف جديد أو خرجت من التطبيق)، اتصل بوكيلك أو بإدارة Velmora: يتصلون بك على رقمك ويقرؤون "
      u"لك رمزًا صالحًا 10 دقائق. لا تعطِ الرمز لأحد.",
      u"Si vous ne pouvez pas vous connecter (nouveau téléphone, déconnexion), contactez votre agent ou Velmora : ils "
      u"vous appellent sur votre numéro et vous lisent un code valable 10 minutes. Ne le donnez à personne.",
      u"If you cannot sign in (new phone, signed out), contact your agent or Velmora: they call you on your number and "
      u"read you a code valid for 10 minutes. Never share it."}},
    {u"staffCodeLabel", {u"الرمز (6 أرقام)", u"Le code (6 chiffres)", u"The code (6 digits)"}},
    {u"staffCodeSubmit", {u"ادخل بالرمز", u"Se connecter avec le code", u"Sign in with the code"}},
    {u"testEnvBanner",
     {u"نسخة تجربة: البيانات تجريبية", u"Version de test : les données sont fictives",
      u"Test version: the data is for testing only"}},
    {u"title", {u"أكّد رقمك برسالة", u"Confirmez votre numéro par SMS", u"Confirm your number by SMS"}},
    {u"reverseIntro",
     {u"أدخل رقم هاتفك، ثم أرسل منه رسالة قصيرة جاهزة لتأكيده.",
      u"Saisissez votre numéro, puis envoyez depuis ce numéro un SMS prêt pour le confirmer.",
      u"Enter your phone number, then send a ready-made SMS from it to confirm it."}},
    {u"errNetwork",
     {u"تعذّر الاتصال، تحقّق من الإنترنت وأعد المحاولة.", u"Connexion impossible, vérifiez Internet et réessayez.",
      u"Could not connect. Check the internet and try again."}},
    {u"errGeneric",
     {u"حدث خطأ، أعد المحاولة.", u"Une erreur est survenue, réessayez.", u"Something went wrong, try again."}},
    {u"emergencyContinue", {u"تابع دون تأكيد الآن", u"Continuer sans confirmer", u"Continue without confirming"}},
    {u"partnerEmergencyNote",
     {u"خدمة التحقق متوقفة مؤقتاً. يمكنك الدخول برقمك دون تأكيد الآن وإعداد حسابك، ويُفعَّل حسابك حين يتصل بك وكيلك أو "
      u"إدارة Velmora على رقمك ويعتمده.",
      u"La vérification est suspendue. Vous pouvez vous connecter sans confirmer votre numéro et préparer votre compte "
      u"; il sera activé quand votre agent ou Velmora vous appellera sur ce numéro et le validera.",
      u"Verification is paused. You can sign in without confirming your number and set up your account; it is "
      u"activated when your agent or Velmora calls you on this number and approves it."}},
    {u"help",
     {u"أرسل الرسالة الجاهزة من هاتفك. نحن لا نرسل لك شيئاً؛ إنها رسالة عادية من باقتك.",
      u"Envoyez le SMS prêt depuis votre téléphone. Nous ne vous envoyons rien ; c’est un SMS normal de votre forfait.",
      u"Send the ready-made SMS from your phone. We send you nothing; it is a normal SMS on your plan."}},
    {u"send", {u"أرسل الرسالة", u"Envoyer le SMS", u"Send the SMS"}},
    {u"scan",
     {u"على الحاسوب: امسح الرمز بكاميرا هاتفك فتُفتح الرسالة جاهزة.",
      u"Sur un ordinateur : scannez le code avec l’appareil photo de votre téléphone et le SMS s’ouvre prêt.",
      u"On a computer: scan the code with your phone camera and the SMS opens ready."}},
    {u"to", {u"إلى الرقم", u"Au numéro", u"To number"}},
    {u"code", {u"الرمز", u"Code", u"Code"}},
    {u"copy", {u"نسخ", u"Copier", u"Copy"}},
    {u"copied", {u"تم النسخ", u"Copié", u"Copied"}},
    {u"simWarn",
     {u"أرسل من الشريحة المسجّلة {phone}. في الهاتف ذي الشريحتين، اختر هذه الشريحة قبل الإرسال.",
      u"Envoyez depuis la SIM enregistrée {phone}. Sur un téléphone double SIM, choisissez cette SIM avant d’envoyer.",
      u"Send from the registered SIM {phone}. On a dual-SIM phone, pick this SIM before sending."}},
    {u"waiting",
     {u"ننتظر رسالتك… التأكيد تلقائي.", u"En attente de votre SMS… la confirmation est automatique.",
      u"Waiting for your SMS… confirmation is automatic."}},
    {u"expiresIn", {u"ينتهي خلال {t}", u"Expire dans {t}", u"Expires in {t}"}},
    {u"otherNetwork", {u"شبكتي مختلفة؟", u"Mon réseau est différent ?", u"My network is different?"}},
    {u"pickNetwork",
     {u"اختر الشبكة الحالية لرقمك:", u"Choisissez le réseau actuel de votre numéro :",
      u"Choose your number’s current network:"}},
    {u"failover",
     {u"شبكة رقمك غير متاحة لدينا مؤقتاً، لذا أرسل إلى هذا الرقم.",
      u"Le réseau de votre numéro est momentanément indisponible chez nous : envoyez donc à ce numéro.",
      u"Your number’s network is temporarily unavailable on our side, so send to this number."}},
    {u"notArrived",
     {u"لم تصل؟ اكتب رسالة جديدة إلى الرقم أعلاه بهذا الرمز نفسه تماماً.",
      u"Pas arrivé ? Écrivez un nouveau SMS au numéro ci-dessus avec exactement ce code.",
      u"Didn’t arrive? Write a new SMS to the number above with exactly this code."}},
    {u"whatsapp", {u"عبر واتساب (قريباً)", u"Via WhatsApp (bientôt)", u"Via WhatsApp (soon)"}},
    {u"senderMismatch",
     {u"وصلت رسالتك من رقم آخر. اختر الشريحة {phone} في تطبيق الرسائل وأرسل من جديد.",
      u"Votre SMS vient d’un autre numéro. Choisissez la SIM {phone} dans Messages et renvoyez-le.",
      u"Your SMS came from another number. Choose the SIM {phone} in Messages and send again."}},
    {u"wrongReceiver",
     {u"وصلت رسالتك إلى رقم آخر. أرسلها إلى الرقم الظاهر هنا.",
      u"Votre SMS est arrivé à un autre numéro. Envoyez-le au numéro affiché ici.",
      u"Your SMS reached another number. Send it to the number shown here."}},
    {u"verified", {u"تمّ التأكيد ✓", u"Confirmé ✓", u"Confirmed ✓"}},
    {u"expired", {u"انتهت صلاحية الرمز.", u"Le code a expiré.", u"The code has expired."}},
    {u"locked",
     {u"محاولات خاطئة كثيرة. انتظر قليلاً ثم أعد المحاولة.",
      u"Trop de tentatives erronées. Patientez un peu, puis réessayez.",
      u"Too many wrong attempts. Wait a little, then try again."}},
    {u"retry", {u"رمز جديد", u"Nouveau code", u"New code"}},
    {u"back", words::back},
    {u"changePhone", {u"تغيير رقم الهاتف", u"Changer de numéro de téléphone", u"Change phone number"}},
    {u"changePhoneHelp",
     {u"أدخل رقمك الجديد ثم أكّده. يجب أن تكون الشريحة الجديدة في هاتفك.",
      u"Saisissez votre nouveau numéro, puis confirmez-le. La nouvelle SIM doit être dans votre téléphone.",
      u"Enter your new number, then confirm it. The new SIM must be in your phone."}},
    {u"currentPhone", {u"رقمك الحالي", u"Votre numéro actuel", u"Your current number"}},
    {u"newPhone", {u"الرقم الجديد", u"Nouveau numéro", u"New number"}},
    {u"continueLabel", {u"متابعة", u"Continuer", u"Continue"}},
    {u"codeSentTo",
     {u"أرسلنا رمزاً إلى {phone}", u"Nous avons envoyé un code au {phone}", u"We sent a code to {phone}"}},
    {u"codeLabel", {u"الرمز (6 أرقام)", u"Code (6 chiffres)", u"Code (6 digits)"}},
    {u"confirmNew", {u"أكّد الرقم الجديد", u"Confirmer le nouveau numéro", u"Confirm the new number"}},
    {u"phoneChanged",
     {u"رقمك الآن {phone}. سُجّل الخروج من الأجهزة الأخرى.",
      u"Votre numéro est désormais le {phone}. Les autres appareils ont été déconnectés.",
      u"Your number is now {phone}. Other devices were signed out."}},
    {u"signOutOthers",
     {u"للأمان: بعد التغيير يُسجَّل خروج حسابك من كل الأجهزة الأخرى.",
      u"Par sécurité : après le changement, votre compte est déconnecté de tous les autres appareils.",
      u"For safety: after the change, your account is signed out of all other devices."}},
    {u"done", words::done},
    {u"confirmNow", {u"أكّد رقمي الآن", u"Confirmer mon numéro maintenant", u"Confirm my number now"}},
    {u"reassignedTitle", {u"أضف رقماً آخر", u"Ajouter un autre numéro", u"Add another number"}},
    {u"reassignedHelp",
     {u"أكّد صاحب الشريحة الرقم الذي سجّلت به. أضف رقمك الخاص وأكّده؛ طلباتك ونقاطك محفوظة.",
      u"Le titulaire de la SIM a confirmé le numéro avec lequel vous vous êtes inscrit. Ajoutez et confirmez votre "
      u"propre numéro ; vos commandes et points sont conservés.",
      u"The SIM owner confirmed the number you signed up with. Add and confirm your own number; your orders and points "
      u"are kept."}},
    {u"partnerConfirmTitle",
     {u"أكّد رقمك لتفعيل حسابك", u"Confirmez votre numéro pour activer votre compte",
      u"Confirm your number to activate your account"}},
    {u"partnerConfirmHelp",
     {u"سجّلت حين كانت خدمة التحقق متوقفة. لن يُفعَّل حسابك حتى تؤكد رقمك برسالة قصيرة. بياناتك محفوظة.",
      u"Vous vous êtes inscrit pendant la suspension de la vérification. Votre compte ne sera activé qu’après la "
      u"confirmation de votre numéro par SMS. Vos données sont conservées.",
      u"You signed up while verification was paused. Your account will not be activated until you confirm your number "
      u"by SMS. Your data is kept."}},
    {u"partnerConfirmWaiting",
     {u"خدمة التحقق متوقفة الآن. واصل إعداد حسابك وأكّد رقمك حين تعود الخدمة.",
      u"La vérification est suspendue pour le moment. Continuez à préparer votre compte et confirmez votre numéro "
      u"quand le service sera rétabli.",
      u"Verification is paused right now. Keep setting up your account and confirm your number when the service is "
      u"back."}},
    {u"later", {u"لاحقاً", u"Plus tard", u"Later"}},
    {u"phoneConfirmed",
     {u"تمّ تأكيد رقمك {phone}. سُجّل الخروج من الأجهزة الأخرى.",
      u"Votre numéro {phone} est confirmé. Les autres appareils ont été déconnectés.",
      u"Your number {phone} is confirmed. Other devices were signed out."}},
    {u"err.INVALID_LOGIN_CODE",
     {u"الرمز غير صالح أو انتهت مدته. اطلب رمزًا جديدًا من وكيلك أو الإدارة.",
      u"Code invalide ou expiré. Demandez un nouveau code à votre agent ou à l’administration.",
      u"Invalid or expired code. Ask your agent or the admin for a new one."}},
    {u"err.VERIFICATION_UNAVAILABLE",
     {u"خدمة التحقق بالرسائل متوقفة الآن، حاول بعد قليل.",
      u"La vérification par SMS est indisponible, réessayez bientôt.",
      u"SMS verification is unavailable right now, try again soon."}},
    {u"err.VERIFICATION_NOT_FOUND",
     {u"انتهى طلب التحقق، ابدأ من جديد.", u"La demande de vérification a expiré, recommencez.",
      u"The verification request ended, start again."}},
    {u"err.VERIFICATION_EXPIRED",
     {u"انتهت صلاحية الرمز، اطلب رمزاً جديداً.", u"Le code a expiré, demandez-en un nouveau.",
      u"The code has expired, request a new one."}},
    {u"err.OTP_DISABLED",
     {u"الدخول برمز SMS غير متاح، استعمل التحقق برسالة منك.",
      u"La connexion par code SMS n’est pas disponible ; utilisez la vérification par votre SMS.",
      u"Sign-in by SMS code is unavailable; use verification by your SMS."}},
    {u"err.GOOGLE_TOKEN_INVALID",
     {u"تعذّر التحقق من حساب Google، أعد المحاولة.", u"Impossible de vérifier le compte Google, réessayez.",
      u"Could not verify the Google account, try again."}},
    {u"err.GOOGLE_TICKET_INVALID",
     {u"انتهت صلاحية الدخول بـ Google، أعد المحاولة.", u"La connexion Google a expiré, réessayez.",
      u"The Google sign-in expired, try again."}},
    {u"err.PHONE_IN_USE",
     {u"هذا الرقم مربوط بحساب آخر.", u"Ce numéro est lié à un autre compte.",
      u"This number is linked to another account."}},
    {u"err.PHONE_REQUIRED",
     {u"أكّد رقم هاتفك أولاً.", u"Confirmez d’abord votre numéro.", u"Confirm your phone number first."}},
    {u"pcErr.INVALID_PHONE", {u"رقم هاتف غير صالح.", u"Numéro de téléphone invalide.", u"Invalid phone number."}},
    {u"pcErr.OTP_INVALID", {u"الرمز خاطئ أو انتهت صلاحيته.", u"Code erroné ou expiré.", u"Wrong or expired code."}},
    {u"pcErr.OTP_TOO_SOON",
     {u"انتظر قليلاً قبل طلب رمز جديد.", u"Patientez un peu avant de demander un nouveau code.",
      u"Wait a little before asking for a new code."}},
    {u"pcErr.OTP_TOO_MANY",
     {u"طلبات كثيرة، حاول لاحقاً.", u"Trop de demandes, réessayez plus tard.", u"Too many requests, try later."}},
    {u"pcErr.OTP_LOCKED",
     {u"محاولات خاطئة كثيرة. حاول لاحقاً.", u"Trop de tentatives erronées. Réessayez plus tard.",
      u"Too many wrong attempts. Try later."}},
    {u"pcErr.FEATURE_DISABLED",
     {u"هذه الخدمة غير مفعّلة الآن.", u"Ce service n’est pas activé pour le moment.",
      u"This service is not enabled right now."}},
    {u"err.EMERGENCY_INACTIVE",
     {u"رجعت خدمة التحقق: أكّد رقمك برسالة.", u"La vérification est rétablie : confirmez votre numéro par SMS.",
      u"Verification is back: confirm your number by SMS."}},
    {u"err.PHONE_EXISTS_NEEDS_VERIFICATION",
     {u"هذا الرقم مسجّل من قبل: ادخل من جهازك المعتاد، أو انتظر عودة خدمة التحقق.",
      u"Ce numéro est déjà inscrit : connectez-vous depuis votre appareil habituel ou attendez le retour de la "
      u"vérification.",
      u"This number is already registered: sign in from your usual device, or wait for verification to come back."}},
    {u"err.UNVERIFIED_LIMIT",
     {u"حسابات كثيرة بلا تأكيد من هذا الجهاز أو الاتصال. انتظر عودة خدمة التحقق.",
      u"Trop de comptes non confirmés depuis cet appareil ou cette connexion. Attendez le retour de la vérification.",
      u"Too many unconfirmed accounts from this device or connection. Wait for verification to come back."}},
    {u"err.PHONE_CONFIRM_REQUIRED",
     {u"أكّد رقم هاتفك برسالة قصيرة قبل طلبك التالي.", u"Confirmez votre numéro par SMS avant la prochaine commande.",
      u"Confirm your number by SMS before your next order."}},
    {u"err.PHONE_REASSIGNED",
     {u"أكّد صاحب الشريحة رقمك في حساب آخر. أضف رقماً آخر، وطلباتك ونقاطك محفوظة.",
      u"Le titulaire de la SIM a confirmé votre numéro sur un autre compte. Ajoutez un autre numéro ; vos commandes et "
      u"points sont conservés.",
      u"The SIM owner confirmed your number on another account. Add another number; your orders and points are kept."}},
    {u"err.UNVERIFIED_ACTIVE_LIMIT",
     {u"رقمك غير مؤكد بعد: طلب نشط واحد فقط حتى يكتمل أو تؤكد رقمك.",
      u"Numéro non confirmé : une seule commande active jusqu'à sa fin ou à la confirmation.",
      u"Unconfirmed number: one active order only until it ends or you confirm."}},
    {u"err.UNVERIFIED_CASH_CAP",
     {u"رقمك غير مؤكد بعد: للدفع نقداً سقف لكل طلب. قلّل الطلب أو ادفع من محفظتك.",
      u"Numéro non confirmé : paiement en espèces plafonné par commande. Réduisez la commande ou payez par "
      u"portefeuille.",
      u"Unconfirmed number: cash payment is capped per order. Reduce the order or pay from your wallet."}},
    {u"err.SIM_VERIFICATION_REQUIRED",
     {u"هذا العمل يحتاج تأكيد رقمك برسالة من شريحتك.",
      u"Cette action exige de confirmer votre numéro par SMS depuis votre SIM.",
      u"This action needs your number confirmed by SMS from your SIM."}},
}};
} // namespace

// Binds the language table to the rows above and to one language. The rows are a constexpr array
// at namespace scope, so they outlive every AuthV2Strings object, whatever the table keeps of
// them. The language is not changed afterwards by any method here; a screen that switches language
// needs a new object from of().
AuthV2Strings::AuthV2Strings(QStringView languageCode) : m_table{kAuthV2StringsTable, languageCode} {}

// The way to get an object from outside, since the constructor is private and explicit. An
// unsupported code is no error: "de" gives the Arabic texts, just as "ar" does.
AuthV2Strings AuthV2Strings::of(QStringView languageCode)
{
    return AuthV2Strings{languageCode};
}

// The span points straight into the constant array, so it stays valid for the whole run and nobody
// has to free it. It covers the prefixed error rows as well as the screen texts. The array's size
// is written out by hand, so adding a row means raising that number too: a surplus row does not
// compile.
std::span<const KeyedText> AuthV2Strings::table()
{
    return kAuthV2StringsTable;
}

// Every fixed getter in the header ends here with a literal key. Because an unknown key comes back
// as its own text, a misspelt one shows up on the screen as the key and raises no error. A
// placeholder without a value stays visible too: asking for "expiresIn" in English with no values
// gives "Expires in {t}". Values go in exactly as given, so a caller that passes a phone number or
// a time directly has to wrap it with ltrPart, as the methods below do.
QString AuthV2Strings::text(QStringView key, const QHash<QString, QString>& values) const
{
    return m_table.text(key, values);
}

// The name "phone" must match the {phone} placeholder in all three languages of the row; renaming
// it on one side only would leave the braces on the screen. The number is wrapped but not
// reformatted: "+213555123456" appears in that form unless the caller has passed it through
// localPhone first, which gives "0555 12 34 56".
QString AuthV2Strings::simWarn(const QString& phone) const
{
    return text(u"simWarn", {{QStringLiteral("phone"), ltrPart(phone)}});
}

// Here {phone} is the number the SMS should have come from, not the one it did come from: the text
// tells the user to choose that SIM and send again. mismatch() uses this as its answer for every
// kind except a wrong receiver.
QString AuthV2Strings::senderMismatch(const QString& phone) const
{
    return text(u"senderMismatch", {{QStringLiteral("phone"), ltrPart(phone)}});
}

// Expects time text that is ready to show, not a number of seconds. For 125 seconds, mmss gives
// "2:05" and the English text reads "Expires in 2:05". The colon and digits are wrapped as one
// piece so that an Arabic sentence around them does not reorder them.
QString AuthV2Strings::expiresIn(const QString& t) const
{
    return text(u"expiresIn", {{QStringLiteral("t"), ltrPart(t)}});
}

// Belongs to the typed-code path, where the server sends the code; in the reverse-SMS path the
// user sends the message, and simWarn names the number instead.
QString AuthV2Strings::codeSentTo(const QString& phone) const
{
    return text(u"codeSentTo", {{QStringLiteral("phone"), ltrPart(phone)}});
}

// Takes the new number, since the text says what the number is now. It also states that other
// devices were signed out, so it fits only after the change has succeeded.
QString AuthV2Strings::phoneChanged(const QString& phone) const
{
    return text(u"phoneChanged", {{QStringLiteral("phone"), ltrPart(phone)}});
}

// For a number that stays the same and has just been confirmed, whereas phoneChanged announces a
// different one. This text also says that other devices were signed out.
QString AuthV2Strings::phoneConfirmed(const QString& phone) const
{
    return text(u"phoneConfirmed", {{QStringLiteral("phone"), ltrPart(phone)}});
}

// The kind is the lastMismatch value of a status poll, and the literal below has to keep the same
// spelling as VerifyStatus::wrongReceiver. The comparison is case-sensitive, so "wrong_receiver"
// would give the sender text. The phone is left unused for a wrong receiver, because that text
// points to the number already on the screen and has no placeholder.
QString AuthV2Strings::mismatch(const QString& kind, const QString& phone) const
{
    if (kind == u"WRONG_RECEIVER")
        return wrongReceiver();
    return senderMismatch(phone);
}

// Uses find() rather than text(), because text() would hand back the key itself, and a raw
// "err.SOMETHING" would then reach the user with no sign that the entry is missing. The code must
// come without its prefix: "PHONE_IN_USE" is looked up as "err.PHONE_IN_USE". Codes that exist
// only under "pcErr.", such as "OTP_LOCKED", give nothing here.
std::optional<QString> AuthV2Strings::error(QStringView code) const
{
    return m_table.find(QStringLiteral("err.").append(code));
}

// Tries the phone-change wording first, then the shared one. "OTP_LOCKED" is found at once under
// "pcErr."; "PHONE_IN_USE" has no such row and gets its text from error(); a code in neither group
// gives nothing. Swapping the two lookups would let a shared text hide a phone-change text as soon
// as one code had both.
std::optional<QString> AuthV2Strings::changeError(QStringView code) const
{
    if (std::optional<QString> own = m_table.find(QStringLiteral("pcErr.").append(code)))
        return own;
    return error(code);
}

// Unlike the two methods below, this has no network flag and no generic text, so an unknown code
// reaches the screen as it is: "OTP_LOCKED" has no "err." row and is shown literally. An empty
// code gives an empty string, so the caller needs a code in hand for anything to appear.
QString AuthV2Strings::errorOrCode(QStringView code) const
{
    return error(code).value_or(code.toString());
}

// With no answer from the server, the code says nothing about the verification, so the network
// text wins whatever the code holds. Otherwise an unknown or empty code ends in the generic text
// and is never shown raw. "VERIFICATION_EXPIRED" gives its own text, while "OTP_LOCKED" gives
// errGeneric, because the "pcErr." rows are not searched here.
QString AuthV2Strings::verifyFailure(bool isNetwork, QStringView code) const
{
    // Tested before the lookup, so that a code set for a connection failure cannot replace the
    // advice to check the internet.
    if (isNetwork)
        return errNetwork();
    return error(code).value_or(errGeneric());
}

// Same order as verifyFailure, but looking through changeError, so the "pcErr." rows count as
// well. "OTP_LOCKED" therefore gives "Too many wrong attempts. Try later." in English here, where
// verifyFailure would show the generic text. Use this one for phone-change steps, or those
// specific texts are lost.
QString AuthV2Strings::changeFailure(bool isNetwork, QStringView code) const
{
    if (isNetwork)
        return errNetwork();
    // The generic text comes last, after both prefixes have been tried, so it appears only for a
    // code found under neither.
    return changeError(code).value_or(errGeneric());
}

} // namespace velmora
