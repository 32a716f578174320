/*
 * Hands a page to the browser and, when that fails, puts up a notice whose action starts a second
 * coroutine that saves the page to a file. Both guard the anchor widget across their suspensions,
 * since it may be destroyed meanwhile.
 */
#include "velmora_foundation/ui/printable_page.h"

#include "velmora_foundation/core/platform/file_export_io.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/notice.h"

#include <QPointer>
#include <QWidget>

namespace velmora {

namespace {

// Parameters are taken by value so that they live in the coroutine's frame while the save dialog
// is open.
QCoro::Task<> savePage(QPointer<QWidget> anchor, QString html, QString fileName, QString noticeKey,
                       QString languageCode)
{
    auto saving = saveBytes(std::move(fileName), html.toUtf8(), languageCode);
    const SaveOutcome outcome = co_await std::move(saving);
    // A cancelled dialog says nothing.
    if (!anchor || outcome == SaveOutcome::cancelled)
        co_return;
    Notice::show(anchor, (outcome == SaveOutcome::saved ? words::pageSaved : words::pageNotSaved).pick(languageCode),
                 noticeKey);
}

} // namespace

QCoro::Task<bool> openPrintablePage(QWidget* anchor, QString html, QString fileName, QString failedText,
                                    QString noticeKey, QString languageCode)
{
    const QPointer<QWidget> guard(anchor);
    // The page is copied here rather than moved, because the save action below needs it again.
    auto printing = printHtml(html);
    const bool opened = co_await std::move(printing);
    if (opened || !guard)
        co_return opened;
    Notice::Action save;
    save.label = words::savePage.pick(languageCode);
    save.stays = true;
    // The action can run long after this coroutine has ended, so it captures copies; it moves none
    // of them away, so it can run again with the same page.
    save.run = [guard, html, fileName, noticeKey, languageCode] {
        launchTask(savePage(guard, html, fileName, noticeKey, languageCode), QStringLiteral("[files]"), guard);
    };
    Notice::show(guard, failedText, noticeKey, save);
    co_return false;
}

} // namespace velmora
