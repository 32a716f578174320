/*
 * Turns an order into receipt data, prints it and tells the user when it did not print.
 * printReceipt() renders the data to HTML at the given width, waits for the print and maps the
 * outcome to a notice and a bool. The preview and printOrderReceipt() both go through it, so they
 * share the same notices.
 */
#include "velmora_restaurant/orders/ui/receipt_screen.h"
#include "velmora_restaurant/orders/l10n/order_receipt.h"
#include "velmora_restaurant/orders/l10n/receipt_preview_texts.h"

#include "velmora_foundation/core/platform/is_windows_app.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/receipt_preview_screen.h"
#include "velmora_restaurant/printing/data/receipt_prefs.h"
#include "velmora_restaurant/printing/domain/receipt.h"
#include "velmora_restaurant/printing/ui/thermal_print_io.h"

namespace velmora::receipt_screen {

namespace {

// The callers' QPointer becomes null once the widget is destroyed; the notice is then dropped,
// while the result is still returned.
void notify(QWidget* context, const UiText& text, const QString& languageCode, const char* key)
{
    if (context)
        Notice::show(context, text.pick(languageCode), QString::fromLatin1(key));
}

} // namespace

ReceiptData buildReceipt(const QString& languageCode, const Order& order, const OrdersController& orders,
                         const QString& restaurantName)
{
    return receipt::buildReceipt(languageCode, order, orders.menu(), restaurantName);
}

// The parameters are taken by value because the coroutine resumes after the caller's own variables
// may be gone.
QCoro::Task<bool> printReceipt(QPointer<QWidget> context, ReceiptData data, QString languageCode,
                               std::optional<QString> printer, int widthMm)
{
    // Checked before any HTML is made, so outside the Windows app the printer is never reached.
    if (!isWindowsApp()) {
        notify(context, receipt_preview_texts::testRun, languageCode, "receipt-test-run");
        co_return false;
    }
    const PrintOutcome outcome =
        co_await printThermalTicket(receipt::receiptHtml(data, languageCode, widthMm), std::move(printer));
    // Success stays silent. A too long receipt and a failed print share one notice key and differ
    // only in their text.
    switch (outcome) {
    case PrintOutcome::printed:
        break;
    case PrintOutcome::cancelled:
        notify(context, receipt_preview_texts::printCancelled, languageCode, "receipt-print-cancelled");
        break;
    case PrintOutcome::tooLong:
        notify(context, receipt_preview_texts::tooLong, languageCode, "receipt-print-failed");
        break;
    case PrintOutcome::failed:
        notify(context, receipt_preview_texts::printFailed, languageCode, "receipt-print-failed");
        break;
    }
    co_return outcome == PrintOutcome::printed;
}

// Not a coroutine itself: the references are read during this call, and the task it returns holds
// its own values.
QCoro::Task<bool> printOrderReceipt(QWidget* context, const QString& languageCode, const Order& order,
                                    const OrdersController& orders, const ReceiptPrefs& prefs,
                                    const QString& restaurantName)
{
    return printReceipt(context, buildReceipt(languageCode, order, orders, restaurantName), languageCode,
                        prefs.printer(), prefs.widthMm());
}

// The page gets its own copies of the order and the name, but only pointers to the three
// controllers.
void openReceiptPreview(QWidget* from, const Order& order, OrdersController* orders, ReceiptPrefs* prefs,
                        const QString& restaurantName, LocaleController* locale)
{
    Navigator::push(from, new ReceiptPreviewScreen{order, restaurantName, orders, prefs, locale});
}

} // namespace velmora::receipt_screen
