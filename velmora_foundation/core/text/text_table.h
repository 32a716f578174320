#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <span>

namespace velmora {

// One screen text in the three languages of the interface. Feature tables are constant arrays of
// these written with u"..." literals, so a table costs nothing until a text is shown. The words that
// every screen shares are in common_words.h:
//
//     constexpr UiText kLoadFailed{u"تعذّر التحميل.", u"Chargement impossible.", u"Could not load."};
//     label->setText(kLoadFailed.pick(language));
//     WidgetStyle::setText(button, words::retry.pick(language)); // a button shows "&" as written
//     label->setText(kOrderNo.fill(language, {{"n", ltrIsolate(number)}}));
struct UiText
{
    QStringView ar;
    QStringView fr;
    QStringView en;

    // The French text for "fr", the English text for "en" and the Arabic text for every other code.
    // A language without a text falls back to the Arabic one.
    QString pick(QStringView languageCode) const;

    // pick() with its "{name}" placeholders filled, see fillPlaceholders().
    QString fill(QStringView languageCode, const QHash<QString, QString>& values) const;
};

// One row of a feature table read by key (for instance server error codes mapped to messages).
struct KeyedText
{
    QStringView key;
    UiText text;
};

// The row of `key` in `table`, or nullptr when the table has none.
const UiText* findText(std::span<const KeyedText> table, QStringView key);

// Replaces each placeholder "{name}" (a name of ASCII letters, digits and "_") by values[name].
// A placeholder whose name has no value stays as written, braces included. The values are inserted
// as they are: braces inside a value are never taken for placeholders.
QString fillPlaceholders(QStringView text, const QHash<QString, QString>& values);

} // namespace velmora
