#pragma once

#include <QString>

namespace velmora {

// The names the save dialog proposes. Parts that come from the platform are kept only when they
// are what they claim to be, so that a name never carries a folder, a quote or a control
// character into the dialog.

// `prefix` + "-" + from + "_" + to ("velmora-expenses-2025-03-01_2025-03-07"); `prefix` alone when
// either end is not a "yyyy-MM-dd" day.
QString reportFileBase(const QString& prefix, const QString& from, const QString& to);

// "velmora-sales-" + from + "_" + to + ".csv", each end left out unless it is a "yyyy-MM-dd" day
// ("velmora-sales-_.csv" when neither is).
QString salesFileName(const QString& from, const QString& to);

// "expense-" + the id reduced to ASCII letters, digits, "-" and "_" + ".bin"; "expense.bin" when
// nothing of the id is left.
QString attachmentFileName(const QString& expenseId);

} // namespace velmora
