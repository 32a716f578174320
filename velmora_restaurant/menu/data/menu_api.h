#pragma once

#include "velmora_restaurant/menu/domain/item_type.h"
#include "velmora_restaurant/menu/domain/menu_item.h"
#include "velmora_restaurant/menu/domain/menu_lookup.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>

namespace velmora {

class ApiClient;
class ImagesApi;

// The platform's menu of a restaurant, as customers see it and as it is managed: one method per
// endpoint over the shared client, every answer read into menu records. Ids go into paths as single
// encoded segments. Failures of the exchange reach the caller as the client's ApiException; an
// answer of the wrong shape (or one malformed item) fails the whole call with ApiFormatError.
class MenuApi
{
public:
    // `client` must outlive the API.
    explicit MenuApi(ApiClient& client);
    ~MenuApi();
    MenuApi(const MenuApi&) = delete;
    MenuApi& operator=(const MenuApi&) = delete;

    // GET /organizations/{org}/menu, the public menu, sent without the bearer token: the names of
    // the sizes and options order lines carry as ids.
    QCoro::Task<MenuLookup> menu(QString restaurantId);
    // GET /organizations/{org}/menu/manage: the whole manageable menu in its order.
    QCoro::Task<QList<MenuItem>> items(QString restaurantId);
    // POST .../menu/items with the item body: the created item.
    QCoro::Task<MenuItem> create(QString restaurantId, QJsonObject body);
    // PUT .../menu/items/{id} with the item body: the updated item.
    QCoro::Task<MenuItem> update(QString restaurantId, QString itemId, QJsonObject body);
    // PUT .../menu/order {"itemIds": every id in the new order}.
    QCoro::Task<> reorder(QString restaurantId, QStringList itemIds);
    // POST .../menu/items/{id}/active {"active"}: the updated item.
    QCoro::Task<MenuItem> setActive(QString restaurantId, QString itemId, bool active);
    // POST .../menu/items/{id}/sold-out {"soldOut", "until" ("TODAY" or "MANUAL", only when sold
    // out)}: the updated item.
    QCoro::Task<MenuItem> setSoldOut(QString restaurantId, QString itemId, bool soldOut, QString until);
    // GET /item-types without the session's token: the catalogue in the platform's order.
    QCoro::Task<QList<ItemType>> itemTypes();
    // The same call over `client`, for the counter's tiles (`client` must outlive the task).
    static QCoro::Task<QList<ItemType>> itemTypesOver(ApiClient& client);

    // The image calls over the same client, for item photos.
    ImagesApi& images();

private:
    QCoro::Task<MenuItem> postItem(QString path, QJsonObject body);

    ApiClient& m_client;
    std::unique_ptr<ImagesApi> m_images;
};

} // namespace velmora
