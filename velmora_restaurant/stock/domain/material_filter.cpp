/*
 * Decides which materials a list shows: the one-argument check prepares the lower-case name and
 * the search text, then hands both to the three-argument one.
 */
#include "velmora_restaurant/stock/domain/material_filter.h"

#include <algorithm>

namespace velmora {

bool MaterialFilter::matches(const StockMaterial& material) const
{
    return matches(material, material.name.toLower(), wanted());
}

bool MaterialFilter::matches(const StockMaterial& material, QStringView lowerName, QStringView wanted) const
{
    if (material.kind != kind || (level && material.level != *level))
        return false;
    // A plain substring test on lowered texts: typing " TOM " gives "tom", which "tomato" holds.
    return wanted.isEmpty() || lowerName.contains(wanted);
}

QString MaterialFilter::wanted() const
{
    return search.trimmed().toLower();
}

qsizetype countOfKind(const QList<StockMaterial>& materials, StockKind kind)
{
    return std::count_if(materials.cbegin(), materials.cend(),
                         [kind](const StockMaterial& material) { return material.kind == kind; });
}

} // namespace velmora
