#pragma once

#include "velmora_foundation/core/json/enum_codes.h"

#include <QString>
#include <QStringView>

#include <array>

namespace velmora {

// What a material is, in the order lists of kinds offer them.
enum class StockKind { resold, raw, consumable, prepared };
inline constexpr std::array<StockKind, 4> kStockKinds{StockKind::resold, StockKind::raw, StockKind::consumable,
                                                      StockKind::prepared};

// "RESOLD", "RAW", "CONSUMABLE", "PREPARED".
QString toCode(StockKind kind);
// The kind's name, after which its texts are keyed ("kind_" + name, "kindhint_" + name).
QString nameOf(StockKind kind);
template <> std::optional<StockKind> fromCode<StockKind>(QStringView code);
// The kind of a wire code: any unknown code, and none, read as raw materials.
StockKind stockKindOf(QStringView code);

// Where a material stands, as the server decides it; the program never computes it.
enum class StockLevel { ok, low, out };
// "OUT" and "LOW"; anything else is ok.
StockLevel stockLevelOf(QStringView code);
QString nameOf(StockLevel level);

// Why a stock call failed, as the screens tell it.
enum class StockError { none, network, forbidden, planLocked, invalid, generic };

} // namespace velmora
