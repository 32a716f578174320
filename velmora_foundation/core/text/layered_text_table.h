#pragma once

#include "velmora_foundation/core/text/language_table.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <span>
#include <vector>

namespace velmora {

class LocaleController;

// The lookup of a feature's text table laid over the tables it shares texts with (the kitchen
// display's and the table board's over the counter's, the counter's over the printed tickets'): a
// number put into a text reads left to right inside Arabic, and a key the feature's own table lacks
// is read from the shared tables in turn.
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
    // `own` is read first, then each of `shared` in turn for the keys `own` lacks. "fr" reads
    // French, "en" English and every other code Arabic.
    LayeredTextTable(std::span<const KeyedText> own, std::initializer_list<std::span<const KeyedText>> shared,
                     const QString& languageCode);

    // The language in force (Arabic without a controller).
    static QString languageOf(const LocaleController* locale);

private:
    const LanguageTable& holder(QStringView key) const;

    LanguageTable m_own;
    std::vector<LanguageTable> m_shared;
};

} // namespace velmora
