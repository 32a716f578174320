#pragma once

#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_foundation/core/storage/store_problem.h"
#include "velmora_foundation/core/text/layered_text_table.h"

#include <QString>

#include <span>

namespace velmora {

// The texts of the keys above (textKey of a failure kind and of a store problem, and the failure of
// an operation neither sent nor saved), in Arabic, French and English: the table every feature
// table that shows these failures reads beneath its own.
std::span<const KeyedText> actionFailTexts();

// What the user reads about a failed action: the text of the failure's key (textKey) in `strings`
// (the counter's texts or a table that reads them); for an operation that could not be stored on this computer either,
// that it was neither sent nor saved, why, and the kind's text.
QString actionFailText(const LayeredTextTable& strings, const ActionFailure& failure);

// What the cashier reads of an operation kept to be sent later: that the counter is offline while
// it has lost the platform (`online` false), else that the platform has not answered in time; a
// platform that is only slow is not called unreachable. A sale meant to be paid (`unpaid`) adds
// where its payment is taken once it is sent.
QString queuedActionText(const LayeredTextTable& strings, bool online, bool unpaid = false);

// Why operations cannot be saved on this computer, as a phrase to put in a text.
QString storeProblemText(const LayeredTextTable& strings, StoreProblem problem);

} // namespace velmora
