#include "velmora_restaurant/stock/domain/barcode_reading.h"

// The reader's texts as UTF-8, its coming form (without it they are wide strings).
#ifndef ZX_USE_UTF8
#define ZX_USE_UTF8
#endif
#include <ZXing/ReadBarcode.h>

namespace velmora {

QString readBarcode(const QImage& image)
{
    if (image.isNull())
        return {};
    // The reader looks at brightness only; one byte a pixel is also the cheapest to scan.
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::EAN8 | ZXing::BarcodeFormat::EAN13 | ZXing::BarcodeFormat::UPCA |
                     ZXing::BarcodeFormat::UPCE | ZXing::BarcodeFormat::Code128 | ZXing::BarcodeFormat::Code39 |
                     ZXing::BarcodeFormat::QRCode);
    // A label held up to the camera is seldom straight.
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    // One code is all a scan takes. Asking for more makes the system's reader (1.4, built with its
    // checks on) merge the rows of a linear code through a comparison that aborts the whole program
    // on an EAN-13 label; with one code asked for, it never merges.
    hints.setMaxNumberOfSymbols(1);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? QString::fromStdString(result.text()) : QString();
}

} // namespace velmora
