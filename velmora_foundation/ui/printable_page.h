#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace velmora {

// Opens a printable page (a report, a poster, a sheet of stickers) in the web browser, which
// prints it (printHtml). When no browser takes it (none is installed, or the one there refuses to
// run, as browsers do under the administrator's account), shows `failedText` in a notice keyed
// `noticeKey` over `anchor`, with an action that saves the page as `fileName` through the save
// dialog, to be opened and printed elsewhere; the notice stays until it is used or closed. True
// when the browser took the page.
QCoro::Task<bool> openPrintablePage(QWidget* anchor, QString html, QString fileName, QString failedText,
                                    QString noticeKey, QString languageCode);

} // namespace velmora
