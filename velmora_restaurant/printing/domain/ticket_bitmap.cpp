/*
 * Converts a 32-bit ticket image to one bit a pixel and expands such bits again for painting or
 * for the printer job. ticketBitmap fills a TicketBitmap once; toImage and rgba only read it. All
 * rely on the same packing: the leftmost pixel is the highest bit of its byte, and a set bit is
 * black.
 */
#include "velmora_restaurant/printing/domain/ticket_bitmap.h"

#include <algorithm>
#include <cstring>

namespace velmora {

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

// A grey of 170 gives exactly 170000 and is white, 169 gives 169000 and is black.
bool isWhite(QRgb pixel)
{
    // (299 R + 587 G + 114 B) / 1000 >= 170, without the division.
    return qAlpha(pixel) == 0 || 299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel) >= 170000;
}

} // namespace

QImage TicketBitmap::toImage() const
{
    if (bits.isNull())
        return {};
    return bits.convertToFormat(QImage::Format_RGB32);
}

QByteArray TicketBitmap::rgba() const
{
    QByteArray out(qsizetype(width) * height * 4, Qt::Uninitialized);
    auto* to = reinterpret_cast<uchar*>(out.data());
    for (int y = 0; y < height; ++y) {
        const uchar* row = bits.constScanLine(y);
        for (int x = 0; x < width; ++x, to += 4) {
            // Pixel 10 is bit 5 of byte 1.
            const uchar v = (row[x >> 3] >> (7 - (x & 7))) & 1 ? 0 : 255;
            to[0] = v;
            to[1] = v;
            to[2] = v;
            to[3] = 255;
        }
    }
    return out;
}

TicketBitmap ticketBitmap(const QImage& image, double printableMm, int rows)
{
    const bool direct = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    // The loop below reads each row as QRgb, so other formats are converted first.
    const QImage source = direct ? image : image.convertToFormat(QImage::Format_ARGB32);
    TicketBitmap bitmap;
    bitmap.width = source.width();
    bitmap.height = rows < 0 ? source.height() : std::min(rows, source.height());
    bitmap.printableMm = printableMm;
    bitmap.bits = QImage(bitmap.width, bitmap.height, QImage::Format_Mono);
    bitmap.bits.setColorTable({kWhite, kBlack});
    if (bitmap.width == 0 || bitmap.height == 0)
        return bitmap;
    const qsizetype stride = bitmap.bits.bytesPerLine();
    for (int y = 0; y < bitmap.height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* out = bitmap.bits.scanLine(y);
        // A new QImage holds uninitialised data and the loop only sets bits, so the row starts
        // white.
        std::memset(out, 0, size_t(stride));
        for (int x = 0; x < bitmap.width; ++x) {
            if (in[x] != kWhite && !isWhite(in[x]))
                out[x >> 3] |= uchar(0x80 >> (x & 7));
        }
    }
    return bitmap;
}

} // namespace velmora
