#pragma once

#include "velmora_foundation/core/text/language_table.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace velmora {

// The texts of the account deletion flow and of the legal links, in the language of one screen.
class DeletionStrings
{
public:
    // French for "fr", English for "en", Arabic for any other code.
    static DeletionStrings of(QStringView languageCode);
    static std::span<const KeyedText> table();

    const QString& languageCode() const { return m_table.languageCode(); }

    // The text of `key` in this language, else its Arabic text, else the key itself.
    QString t(QStringView key) const;
    // The text of a server blocker code ("b." + code) in this language, else in Arabic, else the
    // bare code.
    QString blocker(const QString& code) const;

    QString tile() const { return t(u"tile"); }
    QString title() const { return t(u"title"); }
    QString intro() const { return t(u"intro"); }
    QString erased() const { return t(u"erased"); }
    QString kept() const { return t(u"kept"); }
    QString ack() const { return t(u"ack"); }
    QString start() const { return t(u"start"); }
    QString codeLabel() const { return t(u"codeLabel"); }
    QString confirm() const { return t(u"confirm"); }
    QString openSms() const { return t(u"openSms"); }
    QString waiting() const { return t(u"waiting"); }
    QString blockedTitle() const { return t(u"blockedTitle"); }
    QString expired() const { return t(u"expired"); }
    QString again() const { return t(u"again"); }
    QString deleted() const { return t(u"deleted"); }
    QString noPhone() const { return t(u"noPhone"); }
    QString errGeneric() const { return t(u"errGeneric"); }
    QString errCode() const { return t(u"errCode"); }
    QString cancelApps() const { return t(u"cancelApps"); }
    QString lossBody() const { return t(u"lossBody"); }
    QString lossConfirm() const { return t(u"lossConfirm"); }
    QString googleConfirm() const { return t(u"googleConfirm"); }
    QString googleUnsupported() const { return t(u"googleUnsupported"); }
    QString errTooSoon() const { return t(u"errTooSoon"); }
    QString errGoogle() const { return t(u"errGoogle"); }
    QString privacy() const { return t(u"privacy"); }
    QString terms() const { return t(u"terms"); }
    QString back() const { return t(u"back"); }
    QString done() const { return t(u"done"); }

    // Texts with a value, put in as one left-to-right piece.
    QString codeSent(const QString& p) const;
    QString sendSms(const QString& b, const QString& to) const;
    // The points at stake, `shown` as the screen writes them, the words agreeing with `points`.
    QString forfeit(double points, const QString& shown) const;
    QString ackPoints(double points, const QString& shown) const;
    QString lossTitle(qint64 points) const;

private:
    explicit DeletionStrings(QStringView languageCode);
    QString filled(QStringView key, const QHash<QString, QString>& values) const;

    LanguageTable m_table;
};

} // namespace velmora
