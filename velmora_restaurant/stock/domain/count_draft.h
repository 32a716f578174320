#pragma once

#include "velmora_restaurant/stock/domain/stock_lines.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// One counted quantity of a stocktake as typed: the text, read in kilograms or litres when `big`.
struct TypedCount
{
    QString materialId;
    QString text;
    bool big{false};
};

// The lines of a stocktake, in the order typed: a field left blank is not part of it (that
// material keeps its stock), 0 is a count. None when any other text is not a quantity, or when
// nothing was counted at all: nothing is sent then.
std::optional<QList<CountLine>> countLines(const QList<TypedCount>& typed);

// The stocktake's note as sent: trimmed, none when nothing is left.
std::optional<QString> countNote(const QString& text);

} // namespace velmora
