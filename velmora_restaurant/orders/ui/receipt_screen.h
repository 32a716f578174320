#pragma once

#include "velmora_restaurant/printing/domain/receipt_data.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class LocaleController;
class OrdersController;
class ReceiptPrefs;
struct Order;

// Receipts made on this computer from a live order: what the preview shows and the home prints on
// accept while it has no print service yet. Printed directly, one copy, outside the print queue.
namespace receipt_screen {

// The receipt of `order` in `languageCode`, with the names of the orders controller's menu.
ReceiptData buildReceipt(const QString& languageCode, const Order& order, const OrdersController& orders,
                         const QString& restaurantName);

// Prints one copy on `printer` (none: the print window asks) at `widthMm`; true only when it was
// printed. In a test run nothing prints: the test-run notice shows and the answer is false. A
// cancelled, failed or too long print shows its notice.
// Notices go to the window of `context` while it is still there.
QCoro::Task<bool> printReceipt(QPointer<QWidget> context, ReceiptData data, QString languageCode,
                               std::optional<QString> printer, int widthMm);

// buildReceipt, then printReceipt on the printer and width of `prefs`.
QCoro::Task<bool> printOrderReceipt(QWidget* context, const QString& languageCode, const Order& order,
                                    const OrdersController& orders, const ReceiptPrefs& prefs,
                                    const QString& restaurantName);

// Opens the receipt preview of `order` above `from` and returns at once. `orders`, `prefs` and
// `locale` must outlive the preview or be destroyed first.
void openReceiptPreview(QWidget* from, const Order& order, OrdersController* orders, ReceiptPrefs* prefs,
                        const QString& restaurantName, LocaleController* locale);

} // namespace receipt_screen
} // namespace velmora
