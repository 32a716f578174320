/*
 * Reads one page of order history from JSON, handing each entry to Order::fromJson and keeping the
 * order in which they came.
 */
#include "velmora_restaurant/orders/domain/order_history_page.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

OrderHistoryPage OrderHistoryPage::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("order history"));
    OrderHistoryPage page;
    page.total = in.count("total");
    // An exception from one order leaves this function too, so no partly filled page is returned.
    for (const QJsonObject& order : in.objects("orders"))
        page.orders.append(Order::fromJson(order));
    return page;
}

} // namespace velmora
