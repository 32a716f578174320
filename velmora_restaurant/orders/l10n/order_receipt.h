#pragma once

#include "velmora_restaurant/printing/domain/receipt_data.h"

#include <QString>
#include <QStringView>

namespace velmora {

class MenuLookup;
struct Order;

namespace receipt {

// The receipt of a live order in language `languageCode`: lines with their size, extras and note
// (names from the menu lookup), the totals, what to collect and, for a delivery order with its
// hand-over data, the QR block. The printing package lays it out (receiptHtml).
ReceiptData buildReceipt(QStringView languageCode, const Order& order, const MenuLookup& menu,
                         const QString& restaurantName);

} // namespace receipt
} // namespace velmora
