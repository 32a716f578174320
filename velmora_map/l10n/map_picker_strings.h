#pragma once

#include "velmora_foundation/core/text/language_table.h"

#include <QString>
#include <QStringView>

#include <span>

namespace velmora {

// The map picker's texts in one language: French for "fr", English for "en", Arabic for anything
// else. Keys are the names of the table ("searchHint", "confirm", ...).
class MapPickerStrings
{
public:
    static MapPickerStrings of(QStringView languageCode);
    // Every key with its three texts, in table order.
    static std::span<const KeyedText> table();

    // "ar", "fr" or "en".
    QString languageCode() const;
    // The chosen language's text for `key`, else the Arabic text; the key itself for an unknown key.
    QString _t(QStringView key) const;

private:
    explicit MapPickerStrings(QStringView languageCode);

    LanguageTable m_table;
};

} // namespace velmora
