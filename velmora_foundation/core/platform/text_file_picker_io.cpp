#include "velmora_foundation/core/platform/text_file_picker_io.h"

#include "velmora_foundation/core/platform/file_dialogs.h"
#include "velmora_foundation/core/tasks/run_on_own_thread.h"

#include <QFile>
#include <QFileInfo>

namespace velmora {

namespace {

TextFileChoice unreadableFile()
{
    TextFileChoice choice;
    choice.unreadable = true;
    return choice;
}

// On a thread of its own: what the file is first (a pipe or a device is not opened: opening it may
// wait for ever), then its size on disk, and then never more than the limit (the file may have
// grown since its size was taken).
TextFileChoice readTextFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return unreadableFile();
    if (info.size() > maxTextFileBytes)
        return {std::nullopt, true};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadableFile();
    QByteArray bytes = file.read(maxTextFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return unreadableFile();
    if (bytes.size() > maxTextFileBytes)
        return {std::nullopt, true};
    return {PickedFile{info.fileName(), std::move(bytes)}, false};
}

} // namespace

bool canPickTextFile()
{
    return FileDialogs::available();
}

QCoro::Task<TextFileChoice> pickTextFile()
{
    if (!FileDialogs::available())
        co_return TextFileChoice{};
    auto asking = FileDialogs::openFile(QString(), {{QStringLiteral("CSV"), {"csv", "txt", "tsv", "xlsx"}}});
    const std::optional<QString> path = co_await std::move(asking);
    if (!path)
        co_return TextFileChoice{};
    auto reading = runOnOwnThread([path = *path]() { return readTextFile(path); }, pickedFileReadLimit);
    const std::optional<TextFileChoice> read = co_await std::move(reading);
    co_return read.value_or(unreadableFile());
}

} // namespace velmora
