#pragma once

#include "velmora_restaurant/menu/domain/stock_list.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class ApiClient;

// The platform's stock per menu item of a restaurant: the list, setting an item's count, and
// restocks and waste. Stateless; one method per endpoint over the shared client, every call
// authenticated. Item ids go into the path as single encoded segments.
//
// Failures of the exchange reach the caller as the client's ApiException; a list answer of the
// wrong shape fails with ApiFormatError, which is not an ApiException.
class InventoryApi
{
public:
    // The reasons of an adjustment, as the platform names them.
    static constexpr const char* restock = "RESTOCK";
    static constexpr const char* waste = "WASTE";

    // `client` must outlive the API.
    explicit InventoryApi(ApiClient& client);
    InventoryApi(const InventoryApi&) = delete;
    InventoryApi& operator=(const InventoryApi&) = delete;

    // GET /organizations/{org}/inventory.
    QCoro::Task<StockList> list(QString restaurantId);
    // PUT /organizations/{org}/inventory/{item} {"stockQty", "lowThreshold"}: both keys always go,
    // null stops tracking the item or removes its alert level. The answer is not read.
    QCoro::Task<> set(QString restaurantId, QString itemId, std::optional<int> stockQty,
                      std::optional<int> lowThreshold);
    // POST /organizations/{org}/inventory/{item}/adjust {"delta", "reason"}. The answer is not read.
    QCoro::Task<> adjust(QString restaurantId, QString itemId, int delta, QString reason);

private:
    ApiClient& m_client;
};

} // namespace velmora
