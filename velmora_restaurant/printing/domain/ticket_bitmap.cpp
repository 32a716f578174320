#include "velmora_restaurant/printing/domain/ticket_bitmap.h"

namespace velmora {

QImage TicketBitmap::toImage() const
{
    if (width <= 0 || height <= 0 || rgba.size() < qsizetype(width) * height * 4)
        return {};
    return QImage(reinterpret_cast<const uchar*>(rgba.constData()), width, height, width * 4, QImage::Format_RGBA8888)
        .copy();
}

TicketBitmap ticketBitmap(const QImage& image, double printableMm)
{
    const QImage source = image.convertToFormat(QImage::Format_RGBA8888);
    TicketBitmap bitmap;
    bitmap.width = source.width();
    bitmap.height = source.height();
    bitmap.printableMm = printableMm;
    bitmap.rgba.resize(qsizetype(bitmap.width) * bitmap.height * 4);
    auto* out = reinterpret_cast<uchar*>(bitmap.rgba.data());
    for (int y = 0; y < bitmap.height; ++y) {
        const uchar* in = source.constScanLine(y);
        for (int x = 0; x < bitmap.width; ++x, in += 4, out += 4) {
            const bool white = in[3] == 0 || (299 * in[0] + 587 * in[1] + 114 * in[2]) / 1000 > 169;
            const uchar v = white ? 255 : 0;
            out[0] = v;
            out[1] = v;
            out[2] = v;
            out[3] = 255;
        }
    }
    return bitmap;
}

} // namespace velmora
