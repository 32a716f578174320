#pragma once

// The camera's own library (velmora_camera), opened beside the program on the first scan with the
// camera: it alone links Qt Multimedia and, through it, the system's media libraries, and ZXing, which
// reads the codes in the camera's frames, so a run that never scans does not load them while it
// starts.

#include "velmora_foundation/core/platform/program_library_entry.h"

#ifdef __cplusplus
extern "C" {
#endif

// A new camera source, owned by the caller: a velmora::FrameSource* behind the untyped pointer.
VELMORA_LIBRARY_ENTRY void* VelmoraCameraFrameSourceCreate(void);
// readBarcode (barcode_reading.h) of the QImage at `image`, into the QString at `code`. Any thread.
VELMORA_LIBRARY_ENTRY void VelmoraCameraReadBarcode(const void* image, void* code);

#ifdef __cplusplus
} // extern "C"

namespace velmora::camera_module {
// The library's base name; the system's prefix and suffix are added on loading.
inline constexpr const char* libraryName = "velmora_camera";
inline constexpr const char* createEntry = "VelmoraCameraFrameSourceCreate";
inline constexpr const char* readBarcodeEntry = "VelmoraCameraReadBarcode";
} // namespace velmora::camera_module
#endif
