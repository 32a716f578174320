#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

namespace velmora {

// Every text about offers, registration status and offer requests, in Arabic, French and English.
// Keys may take "{name}" placeholders. A key that the chosen language lacks shows its Arabic text,
// and a key that no table has shows the key itself.
class OfferStrings
{
public:
    // The organization kind whose texts this program shows.
    static constexpr QStringView kind = u"RESTAURANT";

    // French for "fr", English for "en", Arabic for any other code.
    static OfferStrings of(QStringView languageCode);

    // "ar", "fr" or "en".
    const QString& languageCode() const { return m_language; }

    // The text of `key` with its placeholders filled from `params`.
    QString t(QStringView key, const QHash<QString, QString>& params = {}) const;
    // The restaurant's own form of a text: `key` + "_RESTAURANT" when a table has it, else `key`.
    QString k(QStringView key) const;
    // The offer's title, "name_" + code, with the amount as money text ("Free" has none).
    QString offerName(const QString& code, qint64 amountMinor) const;
    // An amount as the program writes money in this language.
    QString money(qint64 amountMinor) const;

    // Whether the table of `languageCode` ("ar", "fr", "en") has the key itself.
    static bool has(QStringView languageCode, QStringView key);

private:
    explicit OfferStrings(QString language) : m_language(std::move(language)) {}

    QString m_language;
};

} // namespace velmora
