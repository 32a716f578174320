#pragma once

#include "velmora_foundation/core/text/localized_text.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// An entry of the platform's item-type catalogue (pizza, burger, juices...), shared by every
// restaurant. The entry "other" stands for items of no particular type.
struct ItemType
{
    QString id;
    LocalizedText name;
    // The icon key; "other" when the catalogue gives none.
    QString icon{QStringLiteral("other")};
    // Further words that name the type, in any language.
    QStringList aliases;
    // The words the suggestion matches, normalised, in order: the id, the name's texts as the
    // catalogue listed them, the aliases.
    QStringList matchWords;

    // Throws JsonReadError for an id that is not a text, or an icon or aliases of another type.
    static ItemType fromJson(const QJsonObject& json);

    friend bool operator==(const ItemType&, const ItemType&) = default;
};

// The type a category text suggests: an exact match of one of a type's words first; else the
// type whose longest word of three or more characters occurs inside the text (the earlier type on
// a tie). "other" is never suggested; none when nothing matches.
std::optional<QString> suggestItemType(const QString& text, const QList<ItemType>& types);

} // namespace velmora
