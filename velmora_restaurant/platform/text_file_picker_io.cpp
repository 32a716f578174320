#include "velmora_restaurant/platform/text_file_picker_io.h"

#include "velmora_restaurant/platform/file_dialogs.h"
#include "velmora_restaurant/platform/file_io.h"

#include <QFileInfo>

namespace velmora {

bool canPickTextFile()
{
    return FileDialogs::available();
}

QCoro::Task<std::optional<PickedFile>> pickTextFile()
{
    if (!FileDialogs::available())
        co_return std::nullopt;
    const QList<FileDialogs::Filter> filters{{QStringLiteral("CSV"), {"csv", "txt", "tsv"}}};
    auto asking = FileDialogs::openFile(QString(), filters);
    const std::optional<QString> path = co_await std::move(asking);
    if (!path)
        co_return std::nullopt;
    auto reading = readFileInBackground(*path);
    std::optional<QByteArray> bytes = co_await std::move(reading);
    if (!bytes)
        co_return std::nullopt;
    co_return PickedFile{QFileInfo(*path).fileName(), std::move(*bytes)};
}

} // namespace velmora
