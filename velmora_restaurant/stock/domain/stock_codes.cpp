#include "velmora_restaurant/stock/domain/stock_codes.h"

namespace velmora {

QString toCode(StockKind kind)
{
    switch (kind) {
    case StockKind::resold:
        return QStringLiteral("RESOLD");
    case StockKind::raw:
        return QStringLiteral("RAW");
    case StockKind::consumable:
        return QStringLiteral("CONSUMABLE");
    case StockKind::prepared:
        return QStringLiteral("PREPARED");
    }
    return QStringLiteral("RAW");
}

QString nameOf(StockKind kind)
{
    return toCode(kind).toLower();
}

template <> std::optional<StockKind> fromCode<StockKind>(QStringView code)
{
    return detail::findByCode(code, {StockKind::resold, StockKind::raw, StockKind::consumable, StockKind::prepared});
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
