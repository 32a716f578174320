/*
 * Turns a request for an open or save dialog into one awaited answer. The two public request
 * functions only fill a Request and pass it to ask(), which records it and then takes the first
 * source that applies: a queued test answer, a cancel in a test run or without a plug-in, or the
 * plug-in's dialog. The queue and the last request sit in one static object that ask() and the
 * test hooks share without a lock.
 */
#include "velmora_foundation/core/platform/file_dialogs.h"


#include "velmora_foundation/core/tasks/completion.h"
#include "velmora_foundation/core/platform/is_windows_app.h"
#include "velmora_foundation/core/platform/plugins.h"

#include <QDir>
#include <QQueue>

namespace velmora {

namespace {

struct TestHooks
{
    // First in, first out. An entry without a value is a queued cancel, which is why the elements
    // are themselves optional.
    QQueue<std::optional<QString>> answers;
    std::optional<FileDialogs::Request> lastRequest;
};

TestHooks& hooks()
{
    static TestHooks instance;
    return instance;
}

// The plug-in takes the starting folder as part of the suggested name, as its save dialog does.
QString suggestedPath(const QString& startFolder, const QString& suggestedName)
{
    if (startFolder.isEmpty())
        return suggestedName;
    return QDir(startFolder).filePath(suggestedName);
}

QCoro::Task<std::optional<QString>> ask(FileDialogs::Request request)
{
    hooks().lastRequest = request;
    // Checked before the test-run test, so a queued answer wins in a real run too and no dialog
    // opens.
    if (!hooks().answers.isEmpty())
        co_return hooks().answers.dequeue();
    if (!isWindowsApp())
        co_return std::nullopt;
    FileSelectorService* selector = Plugins::fileSelector();
    if (!selector)
        co_return std::nullopt;

    Completion<std::optional<QString>> chosen;
    if (request.kind == FileDialogs::Kind::Open)
        selector->openFile(request.title, request.filters, chosen.resolver());
    else
        selector->saveFile(request.title, suggestedPath(request.startFolder, request.suggestedName), request.filters,
                           chosen.resolver());
    auto waiting = chosen.wait();
    // The outer optional tells whether the selector answered, the inner one whether that answer
    // holds a path; the final return needs both, hence its two dereferences.
    const std::optional<std::optional<QString>> answer = co_await std::move(waiting);
    // No answer at all (the plug-in dropped the request) reads as a cancel.
    if (!answer || !*answer || (*answer)->isEmpty())
        co_return std::nullopt;
    co_return **answer;
}

} // namespace

QCoro::Task<std::optional<QString>> FileDialogs::openFile(QString title, QList<Filter> filters)
{
    Request request;
    request.kind = Kind::Open;
    request.title = std::move(title);
    request.filters = std::move(filters);
    return ask(std::move(request));
}

QCoro::Task<std::optional<QString>> FileDialogs::saveFile(QString title, QString startFolder, QString suggestedName,
                                                          QList<Filter> filters)
{
    Request request;
    request.kind = Kind::Save;
    request.title = std::move(title);
    request.startFolder = std::move(startFolder);
    request.suggestedName = std::move(suggestedName);
    request.filters = std::move(filters);
    return ask(std::move(request));
}

bool FileDialogs::available()
{
    return isWindowsApp() || hasNextAnswer();
}

void FileDialogs::setNextFileName(const QString& path)
{
    hooks().answers.enqueue(path);
}

void FileDialogs::setNextCancel()
{
    hooks().answers.enqueue(std::nullopt);
}

bool FileDialogs::hasNextAnswer()
{
    return !hooks().answers.isEmpty();
}

std::optional<FileDialogs::Request> FileDialogs::lastRequest()
{
    return hooks().lastRequest;
}

void FileDialogs::resetTestHooks()
{
    // Clears unused answers as well, so one left over from a test cannot answer the next test's
    // request.
    hooks().answers.clear();
    hooks().lastRequest.reset();
}

} // namespace velmora
