/*
 * Saves bytes under a path the user picks, and prints HTML by opening a temporary page in the
 * browser. saveBytes() awaits the dialog and then a write on a worker; downloadBytes() reduces its
 * three outcomes to a bool. printHtml() adds the print script and writes the page on a worker,
 * then waits for the launcher to tell whether it opened. A step that gives nothing ends the
 * coroutine early.
 */
#include "velmora_foundation/core/platform/file_export_io.h"

#include "velmora_foundation/core/text/common_words.h"

#include "plugins/url_launcher_service.h"
#include "velmora_foundation/core/platform/file_dialogs.h"
#include "velmora_foundation/core/platform/file_io.h"
#include "velmora_foundation/core/platform/is_windows_app.h"
#include "velmora_foundation/core/platform/plugins.h"
#include "velmora_foundation/core/platform/print_pages.h"
#include "velmora_foundation/core/platform/profile_folder.h"
#include "velmora_foundation/core/tasks/completion.h"
#include "velmora_foundation/core/tasks/run_in_background.h"
#include "velmora_foundation/core/text/common_words.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <qcoro/qcorofuture.h>

namespace velmora {

namespace {

// Where the save dialog starts: the Downloads folder of the user's profile, else the profile
// itself, else wherever the system chooses.
QString downloadsFolder()
{
    QString profile;
    // The first variable with a non-empty value wins; one that is set but empty is passed over
    // like a missing one.
    for (const char* name : profileFolderVariables()) {
        profile = qEnvironmentVariable(name);
        if (!profile.isEmpty())
            break;
    }
    if (profile.isEmpty())
        return {};
    const QString downloads = QDir(profile).filePath(QStringLiteral("Downloads"));
    return QFileInfo(downloads).isDir() ? downloads : profile;
}

// One type group for the file name's own extension (the text after its last "."), none without.
QList<FileDialogs::Filter> saveFilters(const QString& fileName)
{
    // "report.csv" gives one group labelled "CSV" for "csv", and "a.tar.gz" one for "gz" only;
    // "report" and "report." give no group.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return {};
    const QString extension = fileName.mid(dot + 1);
    if (extension.isEmpty())
        return {};
    return {FileDialogs::Filter{extension.toUpper(), {extension}}};
}

} // namespace

bool canExportFiles()
{
    // Follows the dialogs alone: a queued test answer turns this on, while printHtml() still
    // returns false in a test run.
    return FileDialogs::available();
}

QCoro::Task<bool> downloadBytes(QString fileName, QByteArray bytes, QString languageCode)
{
    auto saving = saveBytes(std::move(fileName), std::move(bytes), std::move(languageCode));
    co_return co_await std::move(saving) == SaveOutcome::saved;
}

QCoro::Task<SaveOutcome> saveBytes(QString fileName, QByteArray bytes, QString languageCode)
{
    if (!FileDialogs::available())
        co_return SaveOutcome::cancelled;
    // The name is passed on as a copy, not moved: saveFilters() reads it in the same call, and the
    // order in which arguments are evaluated is not fixed.
    auto asking = FileDialogs::saveFile(words::saveFileTitle.pick(languageCode), downloadsFolder(), fileName,
                                        saveFilters(fileName));
    const std::optional<QString> path = co_await std::move(asking);
    if (!path)
        co_return SaveOutcome::cancelled;
    // Written without ownerOnly, so the folder's permissions stay as they are.
    auto writing = writeFileInBackground(*path, bytes);
    co_return co_await std::move(writing) ? SaveOutcome::saved : SaveOutcome::failed;
}

QCoro::Task<bool> printHtml(QString html)
{
    if (!isWindowsApp())
        co_return false;
    const QString tempRoot = QDir::tempPath();
    // The job holds its own copies of both strings, and the script is inserted on the worker too.
    QFuture<std::optional<QString>> written =
        runInBackground([tempRoot, html]() { return writePrintPage(tempRoot, withPrintScript(html)); });
    const std::optional<QString> page = co_await written;
    if (!page)
        co_return false;
    UrlLauncherService* launcher = Plugins::urlLauncher();
    if (!launcher)
        co_return false;
    // A browser that starts and then refuses to run counts as none.
    Completion<bool> launched;
    launcher->launchWatched(QUrl::fromLocalFile(*page), launched.resolver());
    const std::optional<bool> opened = co_await launched.wait();
    // No value means the launcher gave no answer, which counts as not opened.
    co_return opened.value_or(false);
}

QCoro::Task<bool> shareLink(QString link)
{
    Q_UNUSED(link);
    co_return false;
}

QString withPrintScript(const QString& html)
{
    static const QString script =
        QStringLiteral("<script>window.addEventListener('load',function(){setTimeout(function(){window.print();},600);"
                       "});</script>");
    QString page = html;
    // The search is case-sensitive. In "<body>Hi</body>" it finds 8, so the script lands right
    // after "Hi".
    const qsizetype body = page.indexOf(QLatin1String("</body>"));
    if (body < 0)
        page.append(script);
    else
        page.insert(body, script);
    return page;
}

} // namespace velmora
