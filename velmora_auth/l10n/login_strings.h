#pragma once

#include "velmora_auth/state/auth_error.h"
#include "velmora_foundation/core/text/language_table.h"

#include <QString>
#include <QStringView>

#include <span>

namespace velmora {

// The login screen's own texts (the verification wording shared with the other sign-in screens is in
// AuthV2Strings), in the language of one screen.
class LoginStrings
{
public:
    // French for "fr", English for "en", Arabic for any other code.
    static LoginStrings of(QStringView languageCode);
    // Every key with its three texts, in table order; the sign-in errors are under "err.".
    static std::span<const KeyedText> table();

    // "ar", "fr" or "en".
    const QString& languageCode() const { return m_table.languageCode(); }

    QString appTitle() const;
    QString heading() const;
    // The intro of the code stage: the number is put in as one left-to-right piece; without a
    // number only the sentence's start is given.
    QString codeSentTo(const QString& phone) const;
    QString phoneIntro() const;
    QString phoneLabel() const;
    QString sendCode() const;
    QString codeLabel() const;
    QString verify() const;
    QString resendCode() const;
    // The resend button while the countdown runs.
    QString resendIn(int seconds) const;
    QString changeNumber() const;
    QString devHint() const;

    // The message of a sign-in error.
    QString authErrorText(AuthError error) const;

private:
    explicit LoginStrings(QStringView languageCode);

    LanguageTable m_table;
};

} // namespace velmora
