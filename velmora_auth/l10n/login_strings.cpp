#include "velmora_auth/l10n/login_strings.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

namespace {

constexpr UiText kAppTitle{u"VELMORA للمطاعم", u"VELMORA Restaurant", u"VELMORA Restaurant"};
constexpr UiText kHeading{u"تسجيل الدخول", u"Connexion", u"Sign in"};
constexpr UiText kCodeSentTo{u"أُرسل الرمز إلى ", u"Code envoyé au ", u"Code sent to "};
constexpr UiText kPhoneIntro{u"أدخل رقم هاتفك لنرسل لك رمز التحقق.",
                             u"Entrez votre numéro de téléphone pour recevoir le code de vérification.",
                             u"Enter your phone number and we'll send you a verification code."};
constexpr UiText kPhoneLabel{u"رقم الهاتف", u"Numéro de téléphone", u"Phone number"};
constexpr UiText kSendCode{u"إرسال الرمز", u"Envoyer le code", u"Send code"};
constexpr UiText kCodeLabel{u"رمز التحقق (6 أرقام)", u"Code de vérification (6 chiffres)",
                            u"Verification code (6 digits)"};
constexpr UiText kVerify{u"تأكيد", u"Valider", u"Verify"};
constexpr UiText kResendCode{u"إعادة إرسال الرمز", u"Renvoyer le code", u"Resend code"};
constexpr UiText kResendIn{u"إعادة الإرسال بعد {n} ث", u"Renvoyer dans {n} s", u"Resend in {n}s"};
constexpr UiText kChangeNumber{u"تغيير الرقم", u"Changer de numéro", u"Change number"};
constexpr UiText kDevHint{u"في وضع التطوير يطبع الخادم الرمز في نافذة تشغيله.",
                          u"En mode développement, le serveur affiche le code dans sa fenêtre.",
                          u"In development mode the server prints the code in its own window."};

constexpr UiText kPhoneInvalid{u"أدخل رقم هاتف صحيحاً.", u"Entrez un numéro de téléphone valide.",
                               u"Enter a valid phone number."};
constexpr UiText kCodeInvalid{u"الرمز 6 أرقام.", u"Le code contient 6 chiffres.", u"The code is 6 digits."};
constexpr UiText kNetwork{u"تعذّر الاتصال بالخادم. تأكد أنه يعمل.",
                          u"Impossible de joindre le serveur. Vérifiez qu'il est démarré.",
                          u"Cannot reach the server. Make sure it is running."};
constexpr UiText kOtpInvalid{u"الرمز غير صحيح أو منتهي الصلاحية.", u"Code incorrect ou expiré.",
                             u"The code is wrong or has expired."};
constexpr UiText kSuspended{u"هذا الحساب موقوف، اتصل بالدعم.", u"Ce compte est suspendu, contactez le support.",
                            u"This account is suspended, contact support."};
constexpr UiText kTooMany{u"محاولات كثيرة، انتظر قليلاً ثم أعد المحاولة.",
                          u"Trop de tentatives, patientez puis réessayez.",
                          u"Too many attempts, wait a bit and try again."};
constexpr UiText kSessionExpired{u"انتهت جلستك أو أُلغي الحساب، سجّل الدخول من جديد.",
                                 u"Votre session a expiré ou le compte a été annulé, reconnectez-vous.",
                                 u"Your session expired or the account was cancelled, sign in again."};
constexpr UiText kGeneric{u"حدث خطأ غير متوقع.", u"Une erreur inattendue est survenue.",
                          u"An unexpected error occurred."};

QString supported(QStringView code)
{
    if (code == u"fr" || code == u"en")
        return code.toString();
    return QStringLiteral("ar");
}

} // namespace

LoginStrings LoginStrings::of(QStringView languageCode)
{
    return LoginStrings{supported(languageCode)};
}

QString LoginStrings::appTitle() const
{
    return kAppTitle.pick(m_languageCode);
}

QString LoginStrings::heading() const
{
    return kHeading.pick(m_languageCode);
}

QString LoginStrings::codeSentTo(const QString& phone) const
{
    const QString start = kCodeSentTo.pick(m_languageCode);
    return phone.isEmpty() ? start : start + ltrPart(phone);
}

QString LoginStrings::phoneIntro() const
{
    return kPhoneIntro.pick(m_languageCode);
}

QString LoginStrings::phoneLabel() const
{
    return kPhoneLabel.pick(m_languageCode);
}

QString LoginStrings::sendCode() const
{
    return kSendCode.pick(m_languageCode);
}

QString LoginStrings::codeLabel() const
{
    return kCodeLabel.pick(m_languageCode);
}

QString LoginStrings::verify() const
{
    return kVerify.pick(m_languageCode);
}

QString LoginStrings::resendCode() const
{
    return kResendCode.pick(m_languageCode);
}

QString LoginStrings::resendIn(int seconds) const
{
    return kResendIn.fill(m_languageCode, {{QStringLiteral("n"), QString::number(seconds)}});
}

QString LoginStrings::changeNumber() const
{
    return kChangeNumber.pick(m_languageCode);
}

QString LoginStrings::devHint() const
{
    return kDevHint.pick(m_languageCode);
}

QString LoginStrings::authErrorText(AuthError error) const
{
    switch (error) {
    case AuthError::phoneInvalid:
        return kPhoneInvalid.pick(m_languageCode);
    case AuthError::codeInvalid:
        return kCodeInvalid.pick(m_languageCode);
    case AuthError::network:
        return kNetwork.pick(m_languageCode);
    case AuthError::otpInvalid:
        return kOtpInvalid.pick(m_languageCode);
    case AuthError::suspended:
        return kSuspended.pick(m_languageCode);
    case AuthError::tooMany:
        return kTooMany.pick(m_languageCode);
    case AuthError::sessionExpired:
        return kSessionExpired.pick(m_languageCode);
    case AuthError::generic:
        break;
    }
    return kGeneric.pick(m_languageCode);
}

} // namespace velmora
