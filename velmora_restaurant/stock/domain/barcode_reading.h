#pragma once

#include <QImage>
#include <QString>

#include <functional>

namespace velmora {

// Reads the first code of a material label in a frame, as readBarcode does. Any thread.
using BarcodeReader = std::function<QString(const QImage& image)>;

// The first code of a material label found in `image` (EAN-8, EAN-13, UPC-A, UPC-E, Code 128,
// Code 39 or QR code) as its text; empty when none can be read. Labels may lie upside down, on
// their side or skewed by about twenty degrees. Pure: safe on any thread, on a copy of an image.
// Built into the camera's library with ZXing, not into the application: the application reaches it
// through openBarcodeReader (camera_opener.h).
QString readBarcode(const QImage& image);

} // namespace velmora
