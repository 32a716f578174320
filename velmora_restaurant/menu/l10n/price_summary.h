#pragma once

#include "velmora_restaurant/menu/domain/menu_item.h"

#include <QString>
#include <QStringView>

namespace velmora {

// The price line of an item card: one size gives its amount; none, two or three give each size's
// name (where it has one) and amount joined by " · "; four or more give "From" and the lowest.
QString priceSummary(const MenuItem& item, QStringView language);

} // namespace velmora
