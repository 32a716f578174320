/*
 * Gives the login screen its wording in Arabic, French or English. The getters ask one table,
 * bound to a language at construction, for a fixed key, and some also put in a phone number or a
 * number of seconds. Sign-in errors take one more step: the enum value is first turned into a key
 * under "err.", which is then looked up in the same table.
 */
#include "velmora_auth/l10n/login_strings.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

namespace {

// key | ar | fr | en. The sign-in errors under "err.".
constexpr KeyedText kLoginStringsTable[] = {
    {u"appTitle", words::appTitle},
    {u"heading", {u"تسجيل الدخول", u"Connexion", u"Sign in"}},
    {u"codeSentTo", {u"أُرسل الرمز إلى ", u"Code envoyé au ", u"Code sent to "}},
    {u"phoneIntro",
     {u"أدخل رقم هاتفك لنرسل لك رمز التحقق.",
      u"Entrez votre numéro de téléphone pour recevoir le code de vérification.",
      u"Enter your phone number and we'll send you a verification code."}},
    {u"phoneLabel", {u"رقم الهاتف", u"Numéro de téléphone", u"Phone number"}},
    {u"sendCode", {u"إرسال الرمز", u"Envoyer le code", u"Send code"}},
    {u"codeLabel", {u"رمز التحقق (6 أرقام)", u"Code de vérification (6 chiffres)", u"Verification code (6 digits)"}},
    {u"verify", {u"تأكيد", u"Valider", u"Verify"}},
    {u"resendCode", {u"إعادة إرسال الرمز", u"Renvoyer le code", u"Resend code"}},
    {u"resendIn", {u"إعادة الإرسال بعد {n} ث", u"Renvoyer dans {n} s", u"Resend in {n}s"}},
    {u"changeNumber", {u"تغيير الرقم", u"Changer de numéro", u"Change number"}},
    {u"devHint",
     {u"في وضع التطوير يطبع الخادم الرمز في نافذة تشغيله.",
      u"En mode développement, le serveur affiche le code dans sa fenêtre.",
      u"In development mode the server prints the code in its own window."}},
    {u"err.phoneInvalid",
     {u"أدخل رقم هاتف صحيحاً.", u"Entrez un numéro de téléphone valide.", u"Enter a valid phone number."}},
    {u"err.codeInvalid", {u"الرمز 6 أرقام.", u"Le code contient 6 chiffres.", u"The code is 6 digits."}},
    {u"err.network", words::errorNetwork},
    {u"err.otpInvalid",
     {u"الرمز غير صحيح أو منتهي الصلاحية.", u"Code incorrect ou expiré.", u"The code is wrong or has expired."}},
    {u"err.suspended",
     {u"هذا الحساب موقوف، اتصل بالدعم.", u"Ce compte est suspendu, contactez le support.",
      u"This account is suspended, contact support."}},
    {u"err.tooMany",
     {u"محاولات كثيرة، انتظر قليلاً ثم أعد المحاولة.", u"Trop de tentatives, patientez puis réessayez.",
      u"Too many attempts, wait a bit and try again."}},
    {u"err.sessionExpired",
     {u"انتهت جلستك أو أُلغي الحساب، سجّل الدخول من جديد.",
      u"Votre session a expiré ou le compte a été annulé, reconnectez-vous.",
      u"Your session expired or the account was cancelled, sign in again."}},
    {u"err.generic", words::errorUnexpected},
};

// The switch has no default label, so compilers that check enum switches can warn when a new error
// has no case. A new error needs both a case here and a row in the table, otherwise the user sees
// the general message or the bare key.
QString errorKey(AuthError error)
{
    switch (error) {
    case AuthError::phoneInvalid:
        return QStringLiteral("err.phoneInvalid");
    case AuthError::codeInvalid:
        return QStringLiteral("err.codeInvalid");
    case AuthError::network:
        return QStringLiteral("err.network");
    case AuthError::otpInvalid:
        return QStringLiteral("err.otpInvalid");
    case AuthError::suspended:
        return QStringLiteral("err.suspended");
    case AuthError::tooMany:
        return QStringLiteral("err.tooMany");
    case AuthError::sessionExpired:
        return QStringLiteral("err.sessionExpired");
    // Leaves the switch for the return below it, which also covers a value that matches no case,
    // so the function returns a key on every path.
    case AuthError::generic:
        break;
    }
    return QStringLiteral("err.generic");
}

} // namespace

LoginStrings LoginStrings::of(QStringView languageCode)
{
    return LoginStrings{languageCode};
}

LoginStrings::LoginStrings(QStringView languageCode) : m_table{kLoginStringsTable, languageCode} {}

// The table is a plain array whose length comes from its rows, so a row added to it appears in
// this span with no count to update.
std::span<const KeyedText> LoginStrings::table()
{
    return kLoginStringsTable;
}

QString LoginStrings::appTitle() const
{
    return m_table.text(u"appTitle");
}

QString LoginStrings::heading() const
{
    return m_table.text(u"heading");
}

// The three texts end in a space because the number is joined on directly. Trimming a text in the
// table would glue the number to the last word.
QString LoginStrings::codeSentTo(const QString& phone) const
{
    const QString start = m_table.text(u"codeSentTo");
    return phone.isEmpty() ? start : start + ltrPart(phone);
}

QString LoginStrings::phoneIntro() const
{
    return m_table.text(u"phoneIntro");
}

QString LoginStrings::phoneLabel() const
{
    return m_table.text(u"phoneLabel");
}

QString LoginStrings::sendCode() const
{
    return m_table.text(u"sendCode");
}

QString LoginStrings::codeLabel() const
{
    return m_table.text(u"codeLabel");
}

QString LoginStrings::verify() const
{
    return m_table.text(u"verify");
}

QString LoginStrings::resendCode() const
{
    return m_table.text(u"resendCode");
}

// For 30 seconds the French text reads "Renvoyer dans 30 s" and the English one "Resend in 30s".
// The unit is abbreviated in each language, so no plural forms are needed.
QString LoginStrings::resendIn(int seconds) const
{
    return m_table.text(u"resendIn", {{QStringLiteral("n"), QString::number(seconds)}});
}

QString LoginStrings::changeNumber() const
{
    return m_table.text(u"changeNumber");
}

QString LoginStrings::devHint() const
{
    return m_table.text(u"devHint");
}

// For example, AuthError::otpInvalid becomes "err.otpInvalid" and gives "The code is wrong or has
// expired." in English.
QString LoginStrings::authErrorText(AuthError error) const
{
    return m_table.text(errorKey(error));
}

} // namespace velmora
