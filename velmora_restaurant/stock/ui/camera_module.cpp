// The camera library's entries: a frame source over Qt Multimedia, and the reader of its frames.
#include "velmora_restaurant/stock/ui/camera_module.h"

#include "velmora_restaurant/stock/domain/barcode_reading.h"
#include "velmora_restaurant/stock/ui/camera_frame_source.h"

extern "C" void* VelmoraCameraFrameSourceCreate(void)
{
    return static_cast<velmora::FrameSource*>(new velmora::CameraFrameSource);
}

extern "C" void VelmoraCameraReadBarcode(const void* image, void* code)
{
    auto* read = static_cast<QString*>(code);
    try {
        *read = velmora::readBarcode(*static_cast<const QImage*>(image));
    } catch (...) {
        // Nothing may leave the library: a frame that breaks the reader holds no code.
        *read = QString();
    }
}
