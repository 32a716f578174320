#pragma once

#include "velmora_restaurant/menu/domain/menu_group.h"
#include "velmora_restaurant/menu/domain/menu_item.h"
#include "velmora_restaurant/menu/domain/menu_size.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <optional>

namespace velmora {

// The common base of an item body: "category", "name", "description" and "images" when not
// empty, and for an edit (a base item) its "position", "kind", "components" when any, "discount"
// as it still applies at `now` and "availability" when any; then "sizes" and "optionGroups".
QJsonObject itemPayload(const std::optional<MenuItem>& base, const QString& category, const LocalizedText& description,
                        const QList<MenuGroup>& optionGroups, const QStringList& images, const LocalizedText& name,
                        const QList<MenuSize>& sizes, const QDateTime& now);

} // namespace velmora
