#pragma once

#include "velmora_foundation/core/text/language_table.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <span>

namespace velmora {

// The texts of the account statement and of the fines page, in Arabic, French and English. The
// payment section and the proof dialog take theirs from GapsL10n. A key that the chosen language
// lacks shows its Arabic text, and a key that the table lacks shows the key itself.
class AccountStrings
{
public:
    // French for "fr", English for "en", Arabic for any other code.
    static AccountStrings of(QStringView languageCode);
    // Every key with its three texts, in table order.
    static std::span<const KeyedText> table();

    // "ar", "fr" or "en".
    const QString& languageCode() const { return m_table.languageCode(); }

    // The text of `key` with its placeholders filled from `values`.
    QString t(QStringView key, const QHash<QString, QString>& values = {}) const;

private:
    explicit AccountStrings(QStringView languageCode);

    LanguageTable m_table;
};

} // namespace velmora
