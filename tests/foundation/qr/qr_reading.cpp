/*
 * Decodes QR images through ZXing and, apart from that, works on the bare module matrix: draws it
 * as pixels, matches its format word and unmasks its first data bits. The mask number found by
 * readFormat is what leadingDataBits needs, so the format is read first. No state is kept between
 * calls.
 */
#include "tests/foundation/qr/qr_reading.h"

#include <ZXing/ReadBarcode.h>

#include <optional>

namespace velmora::test {

QrReading readQr(const QImage& image, bool pure)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    // The view only points into gray's pixels, so gray must outlive the decoding. Rows are padded
    // to four bytes (21 pixels take 24), hence the explicit stride.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    hints.setIsPure(pure);
    const ZXing::Results results = ZXing::ReadBarcodes(view, hints);
    QrReading reading;
    if (results.size() != 1 || !results.front().isValid())
        return reading;
    const ZXing::Result& result = results.front();
    reading.valid = true;
    reading.text = QString::fromStdString(result.text());
    reading.bytes = QByteArray(reinterpret_cast<const char*>(result.bytes().data()), qsizetype(result.bytes().size()));
    reading.hasEci = result.hasECI();
    reading.ecLevel = QString::fromStdString(result.ecLevel());
    return reading;
}

QImage matrixImage(const QrMatrix& matrix, int scale, int quiet)
{
    // 21 modules with the default arguments give (21 + 8) * 4 = 116 pixels a side.
    const int side = int(matrix.size()) + 2 * quiet;
    QImage image(side * scale, side * scale, QImage::Format_Grayscale8);
    image.fill(255);
    for (int i = 0; i < matrix.size(); ++i)
        for (int j = 0; j < matrix.size(); ++j)
            if (matrix[i][j])
                for (int y = 0; y < scale; ++y)
                    for (int x = 0; x < scale; ++x)
                        image.setPixel((quiet + j) * scale + x, (quiet + i) * scale + y, qRgb(0, 0, 0));
    return image;
}

namespace {

// Appends the ten-bit remainder of a division by 0x537 to the five data bits, then XORs with
// 0x5412. Level 0 with mask 1 leaves 0x137, which makes 0x537 and finally 0x5125.
int formatWord(int levelBits, int mask)
{
    const int data = (levelBits << 3) | mask;
    int remainder = data;
    for (int i = 0; i < 10; ++i)
        remainder = (remainder << 1) ^ ((remainder >> 9) * 0x537);
    return ((data << 10) | remainder) ^ 0x5412;
}

// i is the row and j the column; true means that the mask inverts this module.
bool masked(int mask, int i, int j)
{
    switch (mask) {
    case 0:
        return (i + j) % 2 == 0;
    case 1:
        return i % 2 == 0;
    case 2:
        return j % 3 == 0;
    case 3:
        return (i + j) % 3 == 0;
    case 4:
        return (i / 2 + j / 3) % 2 == 0;
    case 5:
        return (i * j) % 2 + (i * j) % 3 == 0;
    case 6:
        return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    default:
        return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    }
}

} // namespace

std::optional<QrFormat> readFormat(const QrMatrix& m)
{
    // Bit k of the format word, least significant first, in the copy around the top-left finder.
    int word = 0;
    auto put = [&word](int bit, bool dark) { word |= int(dark) << bit; };
    for (int k = 0; k <= 5; ++k)
        put(k, m[k][8]);
    // Row 6, and column 6 below, are skipped because the timing patterns run there.
    put(6, m[7][8]);
    put(7, m[8][8]);
    put(8, m[8][7]);
    for (int k = 9; k <= 14; ++k)
        put(k, m[8][14 - k]);
    // Only an exact match counts, so a single misread module gives nullopt.
    for (int level = 0; level < 4; ++level)
        for (int mask = 0; mask < 8; ++mask)
            if (formatWord(level, mask) == word)
                return QrFormat{level, mask};
    return std::nullopt;
}

QString leadingDataBits(const QrMatrix& m, int mask, int count)
{
    // Placement starts in the bottom-right corner and climbs the two rightmost columns, right one
    // first; those 16 modules are data modules in every version.
    const int n = int(m.size());
    QString bits;
    for (int k = 0; k < count && k < 16; ++k) {
        const int i = n - 1 - k / 2;
        const int j = n - 1 - k % 2;
        // The inequality is an XOR that undoes the mask. In a 21-module matrix, k = 5 reads row
        // 18, column 19.
        bits += (m[i][j] != masked(mask, i, j)) ? u'1' : u'0';
    }
    return bits;
}

} // namespace velmora::test
