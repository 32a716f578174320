#pragma once

#include "velmora_restaurant/printing/domain/receipt_data.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace velmora {

namespace receipt {

// The ticket document of a receipt made on this computer, for paper width `widthMm` (80 or 58).
// Every text is escaped; amounts keep their isolate marks.
QString receiptHtml(const ReceiptData& data, QStringView languageCode, int widthMm);

// The hand-over QR picture of a receipt (one-module quiet zone, black on white); none when the text
// cannot be a QR code (empty, or too long for any), and the receipt then prints without it.
std::optional<QString> handoverQrSvg(const QString& payload);

// A 6-character code as two groups of three ("KIN V86"); any other code unchanged.
QString spacedCode(const QString& code);

} // namespace receipt
} // namespace velmora
