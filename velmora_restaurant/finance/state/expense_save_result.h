#pragma once

#include <QString>

#include <optional>

namespace velmora {

// How an expense save ended.
struct ExpenseSaveResult
{
    enum class Outcome {
        saved,             // the expense, and its photo when one was given
        savedWithoutPhoto, // the expense is stored, its photo is not: saving again retries the photo
        failed,            // nothing was stored
    };

    Outcome outcome{Outcome::failed};
    // The saved expense: the edited one, or the new one when the platform named it. A new expense
    // whose photo could not be uploaded is edited from then on, so saving again makes no copy.
    std::optional<QString> expenseId;

    bool stored() const { return outcome != Outcome::failed; }
};

} // namespace velmora
