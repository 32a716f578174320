#pragma once

#include <QJsonArray>
#include <QJsonObject>

namespace velmora::test {

// Server ticket data of an Algiers restaurant, as the platform sends it.
QJsonObject jsonObject(const char* text);
// A waiter's addition to the open tab of table 5, two stations.
QJsonObject kitchenTicketData();
// A counter sale with a discount, a cash payment with change, a card payment and rewards.
QJsonObject saleReceiptData();
// A cash delivery with its hand-over QR code.
QJsonObject deliveryReceiptData();
QJsonObject zReportData();

} // namespace velmora::test
