#pragma once

#include "velmora_foundation/ui/choice_chips.h"
#include "velmora_restaurant/stock/domain/stock_codes.h"

#include <QColor>
#include <QIcon>
#include <QStringView>

namespace velmora {

// The pictures of the stock screens that the common icon set does not draw: a glyph of the icon
// font by its name, as a button's icon in `color`.
QIcon stockGlyphIcon(QStringView glyph, const QColor& color);
// The picture of a kind on its chip: a drink, grain, a receipt, a plated dish.
ChoiceChips::IconPainter kindIcon(StockKind kind);

} // namespace velmora
