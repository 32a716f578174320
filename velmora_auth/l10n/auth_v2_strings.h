#pragma once

#include "velmora_foundation/core/text/language_table.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace velmora {

// The texts of the sign-in and identity screens (verification wording of the login screen, staff-code
// form, test-environment banner, reverse-SMS view, phone change and confirmation) and of the server's
// error codes on them, in the language of one screen. Server error codes are read under "err." plus
// the code, phone-change error codes under "pcErr." plus the code.
class AuthV2Strings
{
public:
    // French for "fr", English for "en", Arabic for any other code (the empty one included).
    static AuthV2Strings of(QStringView languageCode);

    // Every key with its three texts, in table order: what the table holds, for checks and tools.
    static std::span<const KeyedText> table();

    // "ar", "fr" or "en".
    const QString& languageCode() const { return m_table.languageCode(); }

    // The text of `key` in this language, else its Arabic text, else the key itself; then every
    // "{name}" with a value in `values` is replaced by that value as given.
    QString text(QStringView key, const QHash<QString, QString>& values = {}) const;

    // Login screen, staff-code form and test-environment banner.
    QString staffCodeLink() const { return text(u"staffCodeLink"); }
    QString staffCodeHelp() const { return text(u"staffCodeHelp"); }
    QString staffCodeLabel() const { return text(u"staffCodeLabel"); }
    QString staffCodeSubmit() const { return text(u"staffCodeSubmit"); }
    QString testEnvBanner() const { return text(u"testEnvBanner"); }
    QString title() const { return text(u"title"); }
    QString reverseIntro() const { return text(u"reverseIntro"); }
    QString errNetwork() const { return text(u"errNetwork"); }
    QString errGeneric() const { return text(u"errGeneric"); }
    QString emergencyContinue() const { return text(u"emergencyContinue"); }
    QString partnerEmergencyNote() const { return text(u"partnerEmergencyNote"); }

    // Reverse-SMS view.
    QString help() const { return text(u"help"); }
    QString send() const { return text(u"send"); }
    QString scan() const { return text(u"scan"); }
    QString to() const { return text(u"to"); }
    QString code() const { return text(u"code"); }
    QString copy() const { return text(u"copy"); }
    QString copied() const { return text(u"copied"); }
    QString waiting() const { return text(u"waiting"); }
    QString otherNetwork() const { return text(u"otherNetwork"); }
    QString pickNetwork() const { return text(u"pickNetwork"); }
    QString failover() const { return text(u"failover"); }
    QString notArrived() const { return text(u"notArrived"); }
    QString whatsapp() const { return text(u"whatsapp"); }
    QString wrongReceiver() const { return text(u"wrongReceiver"); }
    QString verified() const { return text(u"verified"); }
    QString expired() const { return text(u"expired"); }
    QString locked() const { return text(u"locked"); }
    QString retry() const { return text(u"retry"); }
    QString back() const { return text(u"back"); }

    // Phone change and confirmation.
    QString changePhone() const { return text(u"changePhone"); }
    QString changePhoneHelp() const { return text(u"changePhoneHelp"); }
    QString currentPhone() const { return text(u"currentPhone"); }
    QString newPhone() const { return text(u"newPhone"); }
    QString continueLabel() const { return text(u"continueLabel"); }
    QString codeLabel() const { return text(u"codeLabel"); }
    QString confirmNew() const { return text(u"confirmNew"); }
    QString signOutOthers() const { return text(u"signOutOthers"); }
    QString done() const { return text(u"done"); }
    QString confirmNow() const { return text(u"confirmNow"); }
    QString reassignedTitle() const { return text(u"reassignedTitle"); }
    QString reassignedHelp() const { return text(u"reassignedHelp"); }
    QString partnerConfirmTitle() const { return text(u"partnerConfirmTitle"); }
    QString partnerConfirmHelp() const { return text(u"partnerConfirmHelp"); }
    QString partnerConfirmWaiting() const { return text(u"partnerConfirmWaiting"); }
    QString later() const { return text(u"later"); }

    // Texts with a value. The value is put in as one left-to-right piece (U+2066 ... U+2069, marks
    // already inside it removed first), so phone numbers and times read correctly in Arabic.
    QString simWarn(const QString& phone) const;
    QString senderMismatch(const QString& phone) const;
    QString expiresIn(const QString& t) const;
    QString codeSentTo(const QString& phone) const;
    QString phoneChanged(const QString& phone) const;
    QString phoneConfirmed(const QString& phone) const;
    // wrongReceiver for the kind "WRONG_RECEIVER", senderMismatch(phone) for any other kind or none.
    QString mismatch(const QString& kind, const QString& phone) const;

    // The text of the server error code (key "err." + code) in this language, else in Arabic, else
    // nothing: the caller then shows its own text.
    std::optional<QString> error(QStringView code) const;
    // The phone-change text of the code (key "pcErr." + code), else error(code).
    std::optional<QString> changeError(QStringView code) const;

    // The failure texts of the verification screens, taken from what the failure carries (the
    // server's or the client's error code and whether no answer came at all), so that any failure
    // type can be mapped. Failures that carry neither (not a server or network failure) show
    // errGeneric().
    //
    // A status poll or an operator switch that failed: error(code), else the bare code.
    QString errorOrCode(QStringView code) const;
    // A renewal of the verification that failed: errNetwork when no answer came, else error(code),
    // else errGeneric.
    QString verifyFailure(bool isNetwork, QStringView code) const;
    // A phone-change start or confirmation that failed: errNetwork when no answer came, else
    // changeError(code), else errGeneric.
    QString changeFailure(bool isNetwork, QStringView code) const;

private:
    explicit AuthV2Strings(QStringView languageCode);

    LanguageTable m_table;
};

} // namespace velmora
