#pragma once

#include "velmora_restaurant/menu/domain/item_type.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace velmora {

// The glyph of an icon key: its name in the Material Icons set and whether it is the filled style.
struct TypeGlyph
{
    QString name;
    bool filled{false};

    friend bool operator==(const TypeGlyph&, const TypeGlyph&) = default;
};

// The 26 icon keys for which the platform serves a picture; "other" is the fallback.
const QStringList& itemTypeIconKeys();

// The icon key of a type id: the catalogue entry's icon when it is one of the keys (else "other");
// for a type missing from the catalogue, the id itself when it is a key, else "other".
QString itemTypeIconKey(const std::optional<QString>& typeId, const QList<ItemType>& types);

// The glyph of an icon key, compared exactly (letter case included); restaurant_menu, filled, for
// "other" and any unknown text.
TypeGlyph itemTypeIcon(QStringView iconKey);

// The picture of an icon key below the API base: base without trailing slashes, then
// "/item-type-images/{key}.webp".
QString itemTypeImageUrl(QString base, const QString& iconKey);

} // namespace velmora
