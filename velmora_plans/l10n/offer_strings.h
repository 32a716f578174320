#pragma once

#include "velmora_foundation/core/text/language_table.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <span>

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
    // Every key with its three texts, in table order.
    static std::span<const KeyedText> table();

    // "ar", "fr" or "en".
    const QString& languageCode() const { return m_table.languageCode(); }

    // The text of `key` with its placeholders filled from `params`.
    QString t(QStringView key, const QHash<QString, QString>& params = {}) const;
    // The restaurant's own form of a text: `key` + "_RESTAURANT" when a table has it, else `key`.
    QString k(QStringView key) const;
    // The offer's title, "name_" + code, with the amount as money text ("Free" has none).
    QString offerName(const QString& code, qint64 amountMinor) const;
    // An amount as the program writes money in this language.
    QString money(qint64 amountMinor) const;

private:
    explicit OfferStrings(QStringView languageCode);

    LanguageTable m_table;
};

} // namespace velmora
