#pragma once

#include "velmora_restaurant/stock/domain/stock_material.h"

#include <QList>
#include <QStringView>

#include <optional>

namespace velmora {

// What the materials list shows: one kind at a time, optionally one level, and a name search.
struct MaterialFilter
{
    StockKind kind{StockKind::raw};
    // None: every level.
    std::optional<StockLevel> level;
    QString search;

    // Of that kind, at that level when one is set, and whose name holds the search text trimmed,
    // whatever the case; empty search matches every name.
    bool matches(const StockMaterial& material) const;
    // The same, for a long list: the search text as wanted() gives it once, and the material's name
    // already in lower case.
    bool matches(const StockMaterial& material, QStringView lowerName, QStringView wanted) const;
    // The search text as names are compared with it: trimmed, in lower case.
    QString wanted() const;

    bool operator==(const MaterialFilter&) const = default;
};

// How many materials of `kind` the list holds, whatever their level or name.
qsizetype countOfKind(const QList<StockMaterial>& materials, StockKind kind);

} // namespace velmora
