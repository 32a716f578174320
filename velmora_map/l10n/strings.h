#pragma once

#include <QString>
#include <QStringView>

namespace velmora {

// The map picker's texts in one language: French for "fr", English for "en", Arabic for anything
// else. Keys are the names of the table ("searchHint", "confirm", ...).
class MapPickerStrings
{
public:
    static MapPickerStrings of(QStringView languageCode);

    // "ar", "fr" or "en".
    QString languageCode() const;
    // The chosen language's text for `key`, else the Arabic text; the empty text for an unknown key.
    QString _t(QStringView key) const;

private:
    enum class Language { ar, fr, en };
    explicit MapPickerStrings(Language language) : m_language{language} {}

    Language m_language{Language::ar};
};

} // namespace velmora
