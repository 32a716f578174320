#pragma once

#include "velmora_foundation/core/json/coded_choice.h"

#include <QString>
#include <QStringView>

#include <array>

namespace velmora {

// What a material is.
enum class StockKind { resold, raw, consumable, prepared };
// Every kind and its code, in the order lists of kinds offer them.
inline constexpr std::array<CodedChoice<StockKind>, 4> kStockKindCodes{{{StockKind::resold, u"RESOLD"},
                                                                        {StockKind::raw, u"RAW"},
                                                                        {StockKind::consumable, u"CONSUMABLE"},
                                                                        {StockKind::prepared, u"PREPARED"}}};
template <> inline constexpr std::span<const CodedChoice<StockKind>> kChoicesOf<StockKind>{kStockKindCodes};
inline constexpr std::array<StockKind, 4> kStockKinds = [] {
    std::array<StockKind, 4> kinds{};
    for (std::size_t i = 0; i < kinds.size(); ++i)
        kinds[i] = kStockKindCodes[i].value;
    return kinds;
}();

// The kind's name, after which its texts are keyed ("kind_" + name, "kindhint_" + name).
QString nameOf(StockKind kind);
// The kind of a wire code: any unknown code, and none, read as raw materials.
StockKind stockKindOf(QStringView code);

// Where a material stands, as the server decides it; the program never computes it.
enum class StockLevel { ok, low, out };
// Every level and its code, in the order the level filter offers them.
inline constexpr std::array<CodedChoice<StockLevel>, 3> kStockLevelCodes{
    {{StockLevel::out, u"OUT"}, {StockLevel::low, u"LOW"}, {StockLevel::ok, u"OK"}}};
template <> inline constexpr std::span<const CodedChoice<StockLevel>> kChoicesOf<StockLevel>{kStockLevelCodes};
// "OUT" and "LOW"; anything else is ok.
StockLevel stockLevelOf(QStringView code);
// The level's name, after which its texts and keys are made ("lvl_" + name): "ok", "low", "out".
QString nameOf(StockLevel level);

// Why a stock call failed, as the screens tell it.
enum class StockError { none, network, forbidden, planLocked, invalid, generic };

} // namespace velmora
