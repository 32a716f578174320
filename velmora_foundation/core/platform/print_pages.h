#pragma once

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace velmora {

// The temporary pages that printHtml hands to the browser: "print.html" in a folder of its own,
// "velmora-print-" plus a unique suffix, inside the temporary folder. They hold customer data
// (receipts, reports), so pages older than a day are removed soon after the program starts.

// Blocking; call it off the UI thread. Creates a new folder under `tempRoot` and writes `html`
// there as UTF-8. The page's path, or none on any failure.
std::optional<QString> writePrintPage(const QString& tempRoot, const QString& html);

// Removes the print pages under `tempRoot` last written more than 24 hours before `now`, with
// their folders, on a worker thread. Folders holding anything else and symbolic links are left
// alone. Gives the number of pages removed.
QCoro::Task<int> removeOldPrintPages(QString tempRoot, QDateTime now);

// How long after the start the old pages are looked for: listing the temporary folder (thousands of
// entries on a busy machine) waits until the first screens are up.
inline constexpr std::chrono::milliseconds kPrintPagesCleanUpDelay{30000};

// For the start-up: removes the old pages of the system's temporary folder `after` from now, without
// waiting. Nothing happens in a test run.
void cleanUpPrintPagesAtStart(std::chrono::milliseconds after = kPrintPagesCleanUpDelay);

} // namespace velmora
