#pragma once

#include <QList>
#include <QString>

namespace velmora {

// A QR symbol as a square of rows, top row first; each row leftmost module first; true is dark.
// Its size is 4 × version + 17 modules.
using QrMatrix = QList<QList<bool>>;

// Encodes the text as one QR code: error-correction level M, the smallest version that holds it,
// the whole text as one segment (numeric for digits only, alphanumeric for the 45-character set,
// else the UTF-8 bytes, preceded by ECI 26 when a character lies above U+00FF), the mask with the
// lowest penalty. Throws QrError: InputTooLong when even version 40 cannot hold the text,
// InvalidArgument for an empty text.
QrMatrix qrMatrix(const QString& text);

} // namespace velmora
