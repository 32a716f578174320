#pragma once

#include "velmora_foundation/core/text/text_table.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace velmora {

// The column a table reads for a language code: "fr" and "en" as they are, "ar" for every other code.
QString tableLanguage(QStringView languageCode);

// A feature's text table (rows of KeyedText: key -> Arabic, French, English) read in the language of
// one screen. Every feature table is read through this one class, so all follow the same rules: the
// column of tableLanguage(), the Arabic text when that column is empty (UiText::pick), the key
// itself for a key the table lacks, and fillPlaceholders() for the "{name}" placeholders.
//
//     constexpr KeyedText kTable[] = {
//         {u"loadFailed", {u"تعذّر التحميل.", u"Chargement impossible.", u"Could not load."}},
//         {u"retry", words::retry}};
//     LanguageTable{kTable, language}.text(u"loadFailed");
class LanguageTable
{
public:
    LanguageTable(std::span<const KeyedText> rows, QStringView languageCode);

    // "ar", "fr" or "en".
    const QString& languageCode() const { return m_languageCode; }
    std::span<const KeyedText> rows() const { return m_rows; }
    bool contains(QStringView key) const { return findText(m_rows, key) != nullptr; }

    // The text of `key` in this language (the Arabic one when this language has none); none for a
    // key the table lacks.
    std::optional<QString> find(QStringView key) const;
    // find(key), else the key itself, with its placeholders filled from `values`.
    QString text(QStringView key, const QHash<QString, QString>& values = {}) const;

private:
    std::span<const KeyedText> m_rows;
    QString m_languageCode;
};

} // namespace velmora
