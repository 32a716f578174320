#pragma once

#include "velmora_restaurant/counter/domain/pos_failure.h"
#include "velmora_restaurant/counter/domain/pos_store_problem.h"
#include "velmora_restaurant/counter/l10n/pos_text_table.h"

#include <QString>

namespace velmora {

// What the cashier reads about a failed counter request: one text per kind of failure, in the
// language of `strings`; for an operation that could not be stored on this computer either, that
// it was neither sent nor saved, why, and the kind's text.
QString posFailText(const PosTextTable& strings, const PosFailure& failure);

// What the cashier reads of an operation kept to be sent later: that the counter is offline while
// it has lost the platform (`online` false), else that the platform has not answered in time; a
// platform that is only slow is not called unreachable. A sale meant to be paid (`unpaid`) adds
// where its payment is taken once it is sent.
QString posQueuedText(const PosTextTable& strings, bool online, bool unpaid = false);

// Why operations cannot be saved on this computer, as a phrase to put in a text.
QString posStoreProblemText(const PosTextTable& strings, PosStoreProblem problem);

} // namespace velmora
