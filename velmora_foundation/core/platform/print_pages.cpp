#include "velmora_foundation/core/platform/print_pages.h"

#include "velmora_foundation/core/platform/is_windows_app.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/tasks/run_in_background.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>

#include <qcoro/qcorofuture.h>

namespace velmora {

namespace {

const QString folderPattern = QStringLiteral("velmora-print-*");
const QString folderTemplate = QStringLiteral("velmora-print-XXXXXX");
const QString pageName = QStringLiteral("print.html");
constexpr qint64 maxAgeSeconds = 24 * 60 * 60;

int removeOldPagesNow(const QString& tempRoot, const QDateTime& now)
{
    const QDateTime cutoff = now.addSecs(-maxAgeSeconds);
    const QFileInfoList folders =
        QDir(tempRoot).entryInfoList({folderPattern}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    int removed = 0;
    for (const QFileInfo& folder : folders) {
        const QFileInfo page(QDir(folder.filePath()).filePath(pageName));
        // A folder whose page was never written is judged by its own age.
        const QFileInfo& written = page.exists() ? page : folder;
        if (written.lastModified() >= cutoff)
            continue;
        if (page.exists() || page.isSymLink()) {
            if (!page.isFile() && !page.isSymLink())
                continue; // not a page of ours
            if (!QFile::remove(page.filePath()))
                continue;
            ++removed;
        }
        // Only an emptied folder goes: anything else in it is not ours to delete.
        QDir(tempRoot).rmdir(folder.fileName());
    }
    return removed;
}

QCoro::Task<> removeOldPrintPagesQuietly(QString tempRoot, QDateTime now)
{
    auto removing = removeOldPrintPages(std::move(tempRoot), std::move(now));
    co_await std::move(removing);
}

} // namespace

std::optional<QString> writePrintPage(const QString& tempRoot, const QString& html)
{
    QTemporaryDir folder(QDir(tempRoot).filePath(folderTemplate));
    if (!folder.isValid())
        return std::nullopt;
    // The browser opens the page after this call returns; the folder must outlive it.
    folder.setAutoRemove(false);
    const QString path = folder.filePath(pageName);
    QSaveFile file(path);
    const QByteArray bytes = html.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        QDir(folder.path()).removeRecursively();
        return std::nullopt;
    }
    return QDir::toNativeSeparators(path);
}

QCoro::Task<int> removeOldPrintPages(QString tempRoot, QDateTime now)
{
    QFuture<int> removed = runInBackground([tempRoot, now]() { return removeOldPagesNow(tempRoot, now); });
    co_return co_await removed;
}

void cleanUpPrintPagesAtStart(std::chrono::milliseconds after)
{
    if (!isWindowsApp())
        return;
    QTimer::singleShot(after, QCoreApplication::instance(), [] {
        // Asked again when the time comes: what marks a test run may have been set meanwhile.
        if (!isWindowsApp())
            return;
        launchTask(removeOldPrintPagesQuietly(QDir::tempPath(), Clock::system().now()), QStringLiteral("[print]"));
    });
}

} // namespace velmora
