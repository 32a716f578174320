#pragma once

#include <QByteArray>
#include <QImage>

namespace velmora {

// A ticket ready for the printer: pure black and white, one bit a pixel, and the width in
// millimetres it covers on paper.
struct TicketBitmap
{
    // QImage::Format_Mono, colour 0 white and colour 1 black.
    QImage bits;
    int width{0};
    int height{0};
    double printableMm{0};

    // The same pixels as a 32-bit image (a copy), for painting and for checks.
    QImage toImage() const;
    // The pixels as the printer job takes them: 4 bytes each (red, green, blue, alpha), rows top to
    // bottom without padding.
    QByteArray rgba() const;
};

// Reduces `image` to black and white without dithering: a transparent pixel is white, any other
// is white when its luminance (299 R + 587 G + 114 B) / 1000 is 170 or more, else black. Only the
// first `rows` rows are read when given (a reused canvas taller than the ticket).
TicketBitmap ticketBitmap(const QImage& image, double printableMm, int rows = -1);

} // namespace velmora
