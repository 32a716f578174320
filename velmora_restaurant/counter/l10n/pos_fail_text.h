#pragma once

#include "velmora_restaurant/counter/domain/pos_failure.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"

#include <QString>

namespace velmora {

// What the cashier reads about a failed counter request: one text per kind of failure, in the
// language of `strings`.
QString posFailText(const PosStrings& strings, const PosFailure& failure);

} // namespace velmora
