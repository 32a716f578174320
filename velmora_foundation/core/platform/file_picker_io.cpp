#include "velmora_foundation/core/platform/file_picker_io.h"

#include "velmora_foundation/core/platform/file_dialogs.h"
#include "velmora_foundation/core/tasks/run_on_own_thread.h"

#include <QFile>
#include <QFileInfo>

namespace velmora {

namespace {

QList<FileDialogs::Filter> imageFilters()
{
    return {{QStringLiteral("Images"), {"jpg", "jpeg", "png", "webp"}}};
}

// Whether a file's first twelve bytes are those of a picture type the platform takes.
bool startsAsUploadPicture(const QByteArray& head)
{
    const bool jpeg = head.startsWith("\xFF\xD8\xFF");
    const bool png = head.startsWith("\x89PNG\r\n\x1A\n");
    const bool webp = head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP";
    return jpeg || png || webp;
}

// On a thread of its own: what the file is first (a pipe or a device named like a picture is not
// opened: opening it may wait for ever), then its size on disk, then its first bytes, and only then
// the file, of which never more than the limit is read (it may have grown since its size was taken).
UploadImageChoice readUploadImage(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return {std::nullopt, ImageError::unreadable};
    if (info.size() > maxUploadImageBytes)
        return {std::nullopt, ImageError::tooLarge};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (!startsAsUploadPicture(file.peek(12)))
        return {std::nullopt, ImageError::unsupported};
    QByteArray bytes = file.read(maxUploadImageBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {};
    if (bytes.size() > maxUploadImageBytes)
        return {std::nullopt, ImageError::tooLarge};
    return {PickedImage{info.fileName(), std::move(bytes)}, ImageError::none};
}

} // namespace

bool canPickImages()
{
    return FileDialogs::available();
}

QCoro::Task<UploadImageChoice> pickImage()
{
    if (!FileDialogs::available())
        co_return UploadImageChoice{};
    auto asking = FileDialogs::openFile(QString(), imageFilters());
    const std::optional<QString> path = co_await std::move(asking);
    if (!path)
        co_return UploadImageChoice{};
    auto reading = runOnOwnThread([path = *path]() { return readUploadImage(path); }, pickedFileReadLimit);
    const std::optional<UploadImageChoice> read = co_await std::move(reading);
    co_return read.value_or(UploadImageChoice{std::nullopt, ImageError::unreadable});
}

} // namespace velmora
