// The camera library's one entry: a frame source over Qt Multimedia.
#include "velmora_restaurant/stock/ui/camera_module.h"

#include "velmora_restaurant/stock/ui/camera_frame_source.h"

extern "C" void* VelmoraCameraFrameSourceCreate(void)
{
    return static_cast<velmora::FrameSource*>(new velmora::CameraFrameSource);
}
