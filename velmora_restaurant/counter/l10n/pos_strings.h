#pragma once

#include "velmora_foundation/core/text/language_table.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <span>

namespace velmora {

class LocaleController;

// The text table of the counter and of everything around it: the counter page, its sheets and
// dialogs, the customer and kitchen displays, the table board and table ordering, the counter and
// kitchen settings, the printed kitchen tickets, receipts and Z report, and the failed-print banner.
// Every key has an Arabic, a French and an English text. Cheap to make: create one per build of a
// screen or per printed document, for the language of that document.
class PosStrings
{
public:
    // Placeholder values by name.
    using Args = QHash<QString, QString>;

    // "fr" reads French, "en" English and every other code Arabic.
    explicit PosStrings(const QString& languageCode);
    // The texts of the language in force (Arabic without a controller).
    static PosStrings of(const LocaleController* locale);

    const QString& languageCode() const { return m_table.languageCode(); }

    // The text of `key` with its placeholders filled. A key missing from the table reads as the key
    // itself. A value of ASCII digits only goes in between U+2066 and U+2069 (a "#" written just
    // before the placeholder goes inside the marks with it); any other value goes in unchanged.
    // Placeholders without a value stay as written.
    QString operator()(QStringView key, const Args& args = {}) const;
    // The text with every placeholder replaced by its value as it is, without direction marks, for
    // texts that leave the screen as data. `key` must be in the table: a missing key is a
    // programming fault and throws std::out_of_range.
    QString plain(QStringView key, const Args& args = {}) const;

    static bool contains(QStringView key);
    // Every key with its three texts, in table order.
    static std::span<const KeyedText> table();

private:
    LanguageTable m_table;
};

} // namespace velmora
