#include "velmora_restaurant/stock/domain/material_filter.h"

#include <algorithm>

namespace velmora {

bool MaterialFilter::matches(const StockMaterial& material) const
{
    if (material.kind != kind || (level && material.level != *level))
        return false;
    const QString wanted = search.trimmed().toLower();
    return wanted.isEmpty() || material.name.toLower().contains(wanted);
}

QList<StockMaterial> MaterialFilter::apply(const QList<StockMaterial>& materials) const
{
    QList<StockMaterial> shown;
    for (const StockMaterial& material : materials) {
        if (matches(material))
            shown.append(material);
    }
    return shown;
}

qsizetype countOfKind(const QList<StockMaterial>& materials, StockKind kind)
{
    return std::count_if(materials.cbegin(), materials.cend(),
                         [kind](const StockMaterial& material) { return material.kind == kind; });
}

} // namespace velmora
