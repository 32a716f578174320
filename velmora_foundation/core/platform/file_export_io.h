#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

namespace velmora {

// Saving files chosen by the user and printing documents through the web browser. None of these
// throws or shows anything: false means nothing was done, and the calling screen tells the user.
// All of them are off in a test run (see isWindowsApp); a test answer queued on FileDialogs still
// lets a test drive downloadBytes.

// True when the actions that save or print files can be offered.
bool canExportFiles();

// How a save ended: written, cancelled by the user (or no dialog can open), or not written.
enum class SaveOutcome { saved, cancelled, failed };

// Asks where to save `fileName` (the Downloads folder of the user's profile first), in a window
// titled in `languageCode`, and writes `bytes` there. True when the file was written; false when
// cancelled or on any failure.
QCoro::Task<bool> downloadBytes(QString fileName, QByteArray bytes, QString languageCode);
// As downloadBytes, telling a cancelled dialog (the screen then says nothing) from a failed write.
QCoro::Task<SaveOutcome> saveBytes(QString fileName, QByteArray bytes, QString languageCode);

// Writes the HTML document to a new temporary "print.html" that asks the browser to print it once
// loaded, and opens it with the system's handler. True when the browser took it; false when none
// could start or the one that started gave up (see UrlLauncherService::launchWatched).
QCoro::Task<bool> printHtml(QString html);

// There is no share sheet on the desktop: always false, callers fall back (e.g. to the clipboard).
QCoro::Task<bool> shareLink(QString link);

// The print page's document: the script that opens the browser's print dialog 600 ms after the
// page has loaded, placed before the first "</body>", or appended when there is none.
QString withPrintScript(const QString& html);

} // namespace velmora
