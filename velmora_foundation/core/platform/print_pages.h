#pragma once

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

// The temporary pages that printHtml hands to the browser: "print.html" in a folder of its own,
// "velmora-print-" plus a unique suffix, inside the temporary folder. They hold customer data
// (receipts, reports), so pages older than a day are removed when the program starts.

// Blocking; call it off the UI thread. Creates a new folder under `tempRoot` and writes `html`
// there as UTF-8. The page's path, or none on any failure.
std::optional<QString> writePrintPage(const QString& tempRoot, const QString& html);

// Removes the print pages under `tempRoot` last written more than 24 hours before `now`, with
// their folders, on a worker thread. Folders holding anything else and symbolic links are left
// alone. Gives the number of pages removed.
QCoro::Task<int> removeOldPrintPages(QString tempRoot, QDateTime now);

// For the start-up: removes the old pages of the system's temporary folder without waiting.
// Nothing happens in a test run.
void cleanUpPrintPagesAtStart();

} // namespace velmora
