#include "velmora_foundation/core/images/qr_matrix.h"

#include "velmora_foundation/core/images/qr_error.h"

#include <qrencode.h>

#include <cerrno>
#include <memory>

namespace velmora {

namespace {

// No QR code holds more than 5596 characters at level M (digits only, version 40): anything longer
// is refused before the encoder spends time on it.
constexpr qsizetype kMostCharactersAtLevelM = 5596;
// ECI designator of UTF-8.
constexpr unsigned int kEciUtf8 = 26;

struct InputDeleter
{
    void operator()(QRinput* input) const { QRinput_free(input); }
};
struct CodeDeleter
{
    void operator()(QRcode* code) const { QRcode_free(code); }
};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isAlphanumeric(QChar c)
{
    static constexpr char16_t kSymbols[] = u" $%*+-./:";
    if (isDigit(c) || (c >= u'A' && c <= u'Z'))
        return true;
    for (char16_t symbol : kSymbols)
        if (symbol != 0 && c == symbol)
            return true;
    return false;
}

bool all(const QString& text, bool (*test)(QChar))
{
    for (QChar c : text)
        if (!test(c))
            return false;
    return true;
}

bool needsEci(const QString& text)
{
    // Characters beyond the Basic Multilingual Plane arrive as surrogates, which lie above U+00FF too.
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return true;
    return false;
}

[[noreturn]] void failEncoder(const char* step)
{
    const int error = errno;
    if (error == ERANGE)
        throw QrError(QrError::Reason::InputTooLong, QStringLiteral("The text is too long for a QR code."));
    throw QrError(QrError::Reason::EncoderFailure,
                  QStringLiteral("The QR encoder failed at %1 (errno %2).").arg(QLatin1String(step)).arg(error));
}

} // namespace

QrMatrix qrMatrix(const QString& text)
{
    if (text.isEmpty())
        throw QrError(QrError::Reason::InvalidArgument, QStringLiteral("A QR code needs a text to carry."));
    if (text.size() > kMostCharactersAtLevelM)
        throw QrError(QrError::Reason::InputTooLong, QStringLiteral("The text is too long for a QR code."));

    // The whole text is one segment in one mode; the library's own string splitter would mix modes.
    QRencodeMode mode = QR_MODE_8;
    QByteArray data;
    if (all(text, isDigit)) {
        mode = QR_MODE_NUM;
        data = text.toLatin1();
    } else if (all(text, isAlphanumeric)) {
        mode = QR_MODE_AN;
        data = text.toLatin1();
    } else {
        data = text.toUtf8();
    }

    // Version 0 lets the encoder pick the smallest version that holds the data.
    std::unique_ptr<QRinput, InputDeleter> input{QRinput_new2(0, QR_ECLEVEL_M)};
    if (!input)
        failEncoder("input");
    if (mode == QR_MODE_8 && needsEci(text) && QRinput_appendECIheader(input.get(), kEciUtf8) != 0)
        failEncoder("ECI header");
    if (QRinput_append(input.get(), mode, static_cast<int>(data.size()),
                       reinterpret_cast<const unsigned char*>(data.constData())) != 0)
        failEncoder("segment");

    errno = 0;
    std::unique_ptr<QRcode, CodeDeleter> code{QRcode_encodeInput(input.get())};
    if (!code)
        failEncoder("encoding");

    const int size = code->width;
    QrMatrix matrix;
    matrix.reserve(size);
    for (int i = 0; i < size; ++i) {
        QList<bool> row;
        row.reserve(size);
        for (int j = 0; j < size; ++j)
            row.append((code->data[i * size + j] & 1) != 0); // the low bit is the module's colour
        matrix.append(row);
    }
    return matrix;
}

} // namespace velmora
