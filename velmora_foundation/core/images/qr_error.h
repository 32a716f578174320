#pragma once

#include <QString>

#include <stdexcept>

namespace velmora {

// Why a QR code or a document holding one could not be made. Callers decide what to tell the
// user; a text too long for any QR code is the one failure that real data can cause.
class QrError : public std::runtime_error
{
public:
    enum class Reason {
        InputTooLong,    // the text does not fit a version-40 code at level M
        InvalidArgument, // an empty text, a negative quiet zone or a colour that is not a plain CSS colour
        EncoderFailure,  // the encoder itself failed (out of memory)
    };

    QrError(Reason reason, const QString& message) : std::runtime_error(message.toStdString()), m_reason{reason} {}

    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

} // namespace velmora
