#pragma once

#include "velmora_restaurant/stock/domain/stock_codes.h"
#include "velmora_restaurant/stock/domain/stock_overview.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"

#include <QString>
#include <QStringView>

namespace velmora {

// The small texts every stock screen shows.

// A quantity in base units as shown: the number of formatQty kept left to right, a space and the
// label of the unit it is shown in ("1,5 kg", "250 g", "12 pcs").
QString qtyText(const InvStrings& strings, qint64 quantity, QStringView unit);
// The cost of one kilogram, litre or piece, rounded to the nearest minor unit: "{m} per {u}".
// The cost is in millionths of a minor unit per base unit.
QString unitCostText(const InvStrings& strings, qint64 unitCostMicro, QStringView unit);
// "Enough", "Running low", "Out".
QString levelLabel(const InvStrings& strings, StockLevel level);
// The message of an error; empty for none.
QString stockErrorText(const InvStrings& strings, StockError error);
// What the orders page says of a low or out material: "Out", or "{q} left".
QString alertQuantityText(const InvStrings& strings, const StockAlert& alert);

} // namespace velmora
