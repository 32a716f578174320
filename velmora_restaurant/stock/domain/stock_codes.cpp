/*
 * Turns wire codes into stock enums and enums into lowercase names; a code matching no table entry
 * falls back to raw or ok.
 */
#include "velmora_restaurant/stock/domain/stock_codes.h"

namespace velmora {

QString nameOf(StockKind kind)
{
    return toCode(kind).toLower();
}

StockKind stockKindOf(QStringView code)
{
    return fromCode<StockKind>(code).value_or(StockKind::raw);
}

StockLevel stockLevelOf(QStringView code)
{
    return fromCode<StockLevel>(code).value_or(StockLevel::ok);
}

QString nameOf(StockLevel level)
{
    return toCode(level).toLower();
}

} // namespace velmora
