#pragma once

#include <QStringView>

#include <optional>

namespace velmora {

// What was typed, without its surrounding blanks, as a whole decimal number with an optional sign;
// none for anything else (empty, a sign alone, decimals, grouping, blanks inside, letters, beyond
// the range of qint64). Callers check the range their field takes.
std::optional<qint64> wholeNumber(QStringView text);

} // namespace velmora
