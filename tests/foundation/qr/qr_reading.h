#pragma once

#include "velmora_foundation/core/images/qr_matrix.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace velmora::test {

// What an independent decoder reads from an image.
struct QrReading
{
    bool valid = false;
    QString text;
    QByteArray bytes; // the segment's bytes as encoded, before any character set conversion
    bool hasEci = false;
    QString ecLevel;
};

// Decodes the one QR code in the image. `pure` tells the decoder that the image is nothing but a
// code on its quiet zone, aligned to the pixel grid.
QrReading readQr(const QImage& image, bool pure);

// The matrix drawn black on white, `scale` pixels a module, with a quiet zone of `quiet` modules.
QImage matrixImage(const QrMatrix& matrix, int scale = 4, int quiet = 4);

// The format information beside the top-left finder: the error-correction bits (M is 0, L 1, H 2,
// Q 3) and the mask number, or none when the 15 bits are no valid format word.
struct QrFormat
{
    int levelBits = -1;
    int mask = -1;
};
std::optional<QrFormat> readFormat(const QrMatrix& matrix);

// The first `count` (at most 16) data bits in placement order, unmasked with `mask`, as "0"/"1" text.
// The first 8 are the first codeword of the first block, so they open the bit stream (mode indicator
// first); the next 8 are the stream's second codeword only when the symbol has one block.
QString leadingDataBits(const QrMatrix& matrix, int mask, int count);

} // namespace velmora::test
