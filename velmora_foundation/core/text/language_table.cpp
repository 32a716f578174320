/*
 * Reads rows of texts in one language, which the constructor settles once for every later lookup.
 */
#include "velmora_foundation/core/text/language_table.h"

namespace velmora {

QString tableLanguage(QStringView languageCode)
{
    if (languageCode == u"fr" || languageCode == u"en")
        return languageCode.toString();
    return QStringLiteral("ar");
}

// The rows are not copied: their array must outlive this object.
LanguageTable::LanguageTable(std::span<const KeyedText> rows, QStringView languageCode)
    : m_rows{rows}, m_languageCode{tableLanguage(languageCode)}
{
}

std::optional<QString> LanguageTable::find(QStringView key) const
{
    if (const UiText* row = findText(m_rows, key))
        return row->pick(m_languageCode);
    return std::nullopt;
}

QString LanguageTable::text(QStringView key, const QHash<QString, QString>& values) const
{
    const QString raw = find(key).value_or(key.toString());
    // Without values the text is returned as it stands, its "{name}" placeholders included.
    return values.isEmpty() ? raw : fillPlaceholders(raw, values);
}

} // namespace velmora
