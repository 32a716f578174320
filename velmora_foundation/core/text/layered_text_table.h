#pragma once

#include "velmora_foundation/core/text/language_table.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <span>

namespace velmora {

class LocaleController;

// The lookup of a feature's text table, laid over one of the foundation's shared tables (the
// failures' texts, actionFailTexts()) where the feature shows those: a number put into a text reads
// left to right inside Arabic, and a key the feature's own table lacks is read from the shared one.
// A feature's table never reads another feature's: each holds the texts its screens and documents
// show.
// Cheap to make: create one per build of a screen or per printed document.
class LayeredTextTable
{
public:
    // Placeholder values by name.
    using Args = QHash<QString, QString>;

    const QString& languageCode() const { return m_own.languageCode(); }

    // The text of `key` with its placeholders filled. A key missing from the table reads as the key
    // itself. A value of ASCII digits only goes in between U+2066 and U+2069 (a "#" written just
    // before the placeholder goes inside the marks with it); any other value goes in unchanged.
    // Placeholders without a value stay as written.
    QString operator()(QStringView key, const Args& args = {}) const;
    // The text with every placeholder replaced by its value as it is, without direction marks, for
    // texts that leave the screen as data. `key` must be in the table: a missing key is a
    // programming fault and throws std::out_of_range.
    QString plain(QStringView key, const Args& args = {}) const;

protected:
    // `own` is read first, then `shared` (a foundation table, or none) for the keys `own` lacks. "fr"
    // reads French, "en" English and every other code Arabic.
    LayeredTextTable(std::span<const KeyedText> own, std::span<const KeyedText> shared, const QString& languageCode);

    // The language in force (Arabic without a controller).
    static QString languageOf(const LocaleController* locale);

private:
    const LanguageTable& holder(QStringView key) const;

    LanguageTable m_own;
    LanguageTable m_shared;
};

} // namespace velmora
