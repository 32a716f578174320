#pragma once

#include <QImage>
#include <QString>

namespace velmora {

// The first code of a material label found in `image` (EAN-8, EAN-13, UPC-A, UPC-E, Code 128,
// Code 39 or QR code) as its text; empty when none can be read. Labels may lie upside down, on
// their side or skewed by about twenty degrees. Pure: safe on any thread, on a copy of an image.
QString readBarcode(const QImage& image);

} // namespace velmora
