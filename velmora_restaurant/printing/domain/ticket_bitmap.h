#pragma once

#include <QByteArray>
#include <QImage>

namespace velmora {

// A ticket ready for the printer: pure black and white pixels, 4 bytes each (red, green, blue,
// alpha), rows top to bottom without padding, and the width in millimetres it covers on paper.
struct TicketBitmap
{
    QByteArray rgba;
    int width{0};
    int height{0};
    double printableMm{0};

    // The same pixels as an image (a copy), for painting and for checks.
    QImage toImage() const;
};

// Reduces `image` to black and white without dithering: a transparent pixel is white, any other
// is white when its luminance (299 R + 587 G + 114 B) / 1000 is 170 or more, else black.
TicketBitmap ticketBitmap(const QImage& image, double printableMm);

} // namespace velmora
