#pragma once

#include "velmora_restaurant/printing/domain/receipt_data.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace velmora {

class MenuLookup;
struct Order;

namespace receipt {

// The receipt of a live order in language `languageCode`: lines with their size, extras and note
// (names from the menu lookup), the totals, what to collect and, for a delivery order with its
// hand-over data, the QR block.
ReceiptData buildReceipt(QStringView languageCode, const Order& order, const MenuLookup& menu,
                         const QString& restaurantName);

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
