#include "velmora_foundation/core/platform/text_file_picker_io.h"

#include "velmora_foundation/core/platform/file_dialogs.h"
#include "velmora_foundation/core/tasks/run_in_background.h"

#include <QFile>
#include <QFileInfo>

#include <qcoro/qcorofuture.h>

namespace velmora {

namespace {

// On a worker thread: the size on disk first, and then never more than the limit (the file may
// have grown since its size was taken).
TextFileChoice readTextFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.size() > maxTextFileBytes)
        return {std::nullopt, true};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.read(maxTextFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {};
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
    QFuture<TextFileChoice> reading = runInBackground([path = *path]() { return readTextFile(path); });
    co_return co_await reading;
}

} // namespace velmora
