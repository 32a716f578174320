#pragma once

#include "velmora_restaurant/stock/domain/barcode_reading.h"
#include "velmora_restaurant/stock/ui/frame_source.h"

#include <QString>

#include <memory>

namespace velmora {

// Where the camera's library lies: beside the program.
QString cameraLibraryPath();

// The camera's frames, from its own library at `libraryPath`, opened on first use and kept loaded
// for the rest of the run. A library that cannot be opened gives a source that, once started,
// says the camera is unavailable, as a computer without one does.
std::unique_ptr<FrameSource> openCamera(const QString& libraryPath = cameraLibraryPath());

// The reader of the camera's frames, from the same library; empty when it cannot be opened (the
// camera then says it is unavailable, and no frame comes to read).
BarcodeReader openBarcodeReader(const QString& libraryPath = cameraLibraryPath());

} // namespace velmora
