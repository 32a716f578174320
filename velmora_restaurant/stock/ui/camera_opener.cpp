#include "velmora_restaurant/stock/ui/camera_opener.h"

#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/ui/camera_module.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLibrary>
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
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(camera_module::libraryName));
}

std::unique_ptr<FrameSource> openCamera(const QString& libraryPath)
{
    // Never unloaded: the sources' code lives there, and Qt Multimedia keeps state of its own for
    // the rest of the run.
    QLibrary library(libraryPath);
    using Create = void* (*)();
    const auto create = reinterpret_cast<Create>(library.resolve(camera_module::createEntry));
    if (create) {
        if (auto* source = static_cast<FrameSource*>(create()))
            return std::unique_ptr<FrameSource>(source);
    }
    qDebug().noquote() << kStockLogTag << "cannot open the camera's library" << libraryPath << library.errorString();
    return std::make_unique<NoCamera>();
}

} // namespace velmora
