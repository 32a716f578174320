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
    if (code == u"OUT")
        return StockLevel::out;
    if (code == u"LOW")
        return StockLevel::low;
    return StockLevel::ok;
}

QString nameOf(StockLevel level)
{
    switch (level) {
    case StockLevel::low:
        return QStringLiteral("low");
    case StockLevel::out:
        return QStringLiteral("out");
    case StockLevel::ok:
        break;
    }
    return QStringLiteral("ok");
}

} // namespace velmora
