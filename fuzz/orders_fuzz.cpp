// Fuzzes the orders' records as read from the platform's JSON: an order (with its lines and driver),
// what is worked out from it and the receipt printed of it, a page of the order history, a fine,
// and the counter's own orders, payments, shifts, Z report and settings.

#include "fuzz/fuzz_json.h"
#include "velmora_restaurant/counter/domain/pos_order.h"
#include "velmora_restaurant/counter/domain/pos_payment.h"
#include "velmora_restaurant/counter/domain/pos_shift.h"
#include "velmora_restaurant/counter/domain/z_report.h"
#include "velmora_restaurant/kitchen/domain/kitchen_settings.h"
#include "velmora_restaurant/menu/domain/menu_lookup.h"
#include "velmora_restaurant/orders/domain/order.h"
#include "velmora_restaurant/orders/domain/order_history_page.h"
#include "velmora_restaurant/orders/domain/restaurant_fine.h"
#include "velmora_restaurant/orders/l10n/order_receipt.h"
#include "velmora_restaurant/printing/domain/receipt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    for (const QJsonObject& record : fuzz::recordsOf(fuzz::answerOf(data, size))) {
        fuzz::refusable([&] {
            const Order order = Order::fromJson(record);
            (void)order.ownOnTheWay();
            for (const OrderLine& line : order.lines)
                (void)maxRemovable(order, line);
            const ReceiptData receipt =
                receipt::buildReceipt(u"fr", order, MenuLookup{}, QStringLiteral("Dar El Bahdja"));
            (void)receipt::receiptHtml(receipt, u"ar", 58);
        });
        fuzz::refusable([&] { (void)OrderLine::fromJson(record); });
        fuzz::refusable([&] { (void)OrderDriver::fromJson(record); });
        fuzz::refusable([&] { (void)OrderHistoryPage::fromJson(record); });
        fuzz::refusable([&] { (void)RestaurantFine::fromJson(record); });
        fuzz::refusable([&] { (void)PosOrder::fromJson(record); });
        fuzz::refusable([&] { (void)PosPayment::fromJson(record); });
        fuzz::refusable([&] { (void)PosShift::fromJson(record); });
        fuzz::refusable([&] { (void)ZReport::fromJson(record); });
        fuzz::refusable([&] { (void)KitchenSettings::fromJson(record); });
    }
    return 0;
}
