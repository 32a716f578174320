#pragma once

#include "velmora_restaurant/counter/domain/pos_failure.h"
#include "velmora_restaurant/counter/domain/pos_store_problem.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"

#include <QString>

namespace velmora {

// What the cashier reads about a failed counter request: one text per kind of failure, in the
// language of `strings`; for an operation that could not be stored on this computer either, that
// it was neither sent nor saved, why, and the kind's text.
QString posFailText(const PosStrings& strings, const PosFailure& failure);

// Why operations cannot be saved on this computer, as a phrase to put in a text.
QString posStoreProblemText(const PosStrings& strings, PosStoreProblem problem);

} // namespace velmora
