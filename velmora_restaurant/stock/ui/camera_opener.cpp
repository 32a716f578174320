/*
 * Looks up the camera library's two entries by name and wraps them as a frame source and a reader
 * function. If an entry cannot be found, the source is replaced by one that reports failure after
 * start(), and the reader is left empty.
 */
#include "velmora_restaurant/stock/ui/camera_opener.h"

#include "velmora_foundation/core/platform/program_library.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/ui/camera_module.h"

#include <QTimer>

namespace velmora {

namespace {

// The camera when its library is missing: no picture, and the page says why.
class NoCamera : public FrameSource
{
public:
    using FrameSource::FrameSource;

    void start() override
    {
        // Told after the caller has finished connecting.
        QTimer::singleShot(0, this, [this] { emit failed(ScanFailure::unavailable); });
    }
    void stop() override {}
    void want() override {}
};

} // namespace

QString cameraLibraryPath()
{
    return ProgramLibrary::path(camera_module::libraryName);
}

std::unique_ptr<FrameSource> openCamera(const QString& libraryPath)
{
    using Create = void* (*)();
    const auto create = ProgramLibrary::entryAs<Create>(libraryPath, camera_module::createEntry, kStockLogTag);
    if (create) {
        // The library casts to FrameSource before it hands out the untyped pointer, so the cast
        // back must name that same type. A null result falls through to NoCamera.
        if (auto* source = static_cast<FrameSource*>(create()))
            return std::unique_ptr<FrameSource>(source);
    }
    return std::make_unique<NoCamera>();
}

BarcodeReader openBarcodeReader(const QString& libraryPath)
{
    using Read = void (*)(const void*, void*);
    const auto read = ProgramLibrary::entryAs<Read>(libraryPath, camera_module::readBarcodeEntry, kStockLogTag);
    if (!read)
        return {};
    // Only the function pointer is captured, so the reader works for as long as the library stays
    // loaded.
    return [read](const QImage& image) {
        QString code;
        read(&image, &code);
        return code;
    };
}

} // namespace velmora
