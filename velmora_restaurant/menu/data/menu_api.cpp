/*
 * Sends the menu requests and turns their answers into menu records. The reads first check the
 * shape of the answer, object or array, and then hand it to a record reader. The calls that change
 * one item all end in readItem, the POST ones by way of the shared postItem, while reorder drops
 * its answer. Image calls go through a helper object made on demand over the same client.
 */
#include "velmora_restaurant/menu/data/menu_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/api/path_segment.h"
#include "velmora_foundation/core/images/images_api.h"
#include "velmora_foundation/core/json/json_answer.h"

#include <QJsonArray>

namespace velmora {

namespace {

// With the id "a1" and the action "active" the resource is menu/items/a1/active; without an action
// it ends at the id. Only the id is encoded here, so an action has to be text that already fits a
// path.
QString menuItemPath(const QString& restaurantId, const QString& itemId, const QString& action = {})
{
    QString resource = QStringLiteral("menu/items/") + pathSegment(itemId);
    if (!action.isEmpty())
        resource += QLatin1Char('/') + action;
    return organizationPath(restaurantId, resource);
}

MenuItem readItem(const QJsonObject& answer)
{
    return readRecord("menu item", &MenuItem::fromJson, answer);
}

} // namespace

MenuApi::MenuApi(ApiClient& client) : m_client{client} {}

// Defined here, where ImagesApi is a complete type: the header only forward declares it, and
// unique_ptr needs the full type to delete it.
MenuApi::~MenuApi() = default;

// Built at the first call and kept, so later calls return the same object. The reference is valid
// only as long as this MenuApi.
ImagesApi& MenuApi::images()
{
    if (!m_images)
        m_images = std::make_unique<ImagesApi>(m_client);
    return *m_images;
}

QCoro::Task<MenuLookup> MenuApi::menu(QString restaurantId)
{
    // The public menu, as customers see it: no token.
    auto call = m_client.getJson(organizationPath(restaurantId, u"menu"), {}, false);
    const QJsonValue answer = co_await std::move(call);
    const QJsonObject object = requireObject(answer, "menu");
    co_return readRecord("menu", &MenuLookup::fromJson, object);
}

QCoro::Task<QList<MenuItem>> MenuApi::items(QString restaurantId)
{
    auto call = m_client.getJson(organizationPath(restaurantId, u"menu/manage"));
    const QJsonValue answer = co_await std::move(call);
    co_return readRecords("menu", &MenuItem::fromJson, requireObjects(answer, "menu"));
}

QCoro::Task<MenuItem> MenuApi::create(QString restaurantId, QJsonObject body)
{
    return postItem(organizationPath(restaurantId, u"menu/items"), std::move(body));
}

QCoro::Task<MenuItem> MenuApi::update(QString restaurantId, QString itemId, QJsonObject body)
{
    auto call = m_client.putJson(menuItemPath(restaurantId, itemId), std::move(body));
    // The answer to a write is taken as an object directly, without the requireObject step of the
    // GET calls.
    const QJsonObject answer = co_await std::move(call);
    co_return readItem(answer);
}

QCoro::Task<> MenuApi::reorder(QString restaurantId, QStringList itemIds)
{
    // The array positions alone carry the new order: ["b", "a"] puts b before a.
    auto call = m_client.putJson(organizationPath(restaurantId, u"menu/order"),
                                 {{QStringLiteral("itemIds"), QJsonArray::fromStringList(itemIds)}});
    co_await std::move(call);
}

QCoro::Task<MenuItem> MenuApi::setActive(QString restaurantId, QString itemId, bool active)
{
    return postItem(menuItemPath(restaurantId, itemId, QStringLiteral("active")), {{QStringLiteral("active"), active}});
}

QCoro::Task<MenuItem> MenuApi::setSoldOut(QString restaurantId, QString itemId, bool soldOut, QString until)
{
    QJsonObject body{{QStringLiteral("soldOut"), soldOut}};
    // When the item goes back on sale the key is left out and the argument is ignored, whatever it
    // holds.
    if (soldOut)
        body.insert(QStringLiteral("until"), until);
    return postItem(menuItemPath(restaurantId, itemId, QStringLiteral("sold-out")), std::move(body));
}

QCoro::Task<QList<ItemType>> MenuApi::itemTypes()
{
    return itemTypesOver(m_client);
}

QCoro::Task<QList<ItemType>> MenuApi::itemTypesOver(ApiClient& client)
{
    auto call = client.getJson(QStringLiteral("/item-types"), {}, false);
    const QJsonValue answer = co_await std::move(call);
    co_return readRecords("item types", &ItemType::fromJson, requireObjects(answer, "item types"));
}

// Path and body are taken by value so that the coroutine owns them. The callers are plain
// functions that return this task, so their own locals are gone before the answer arrives.
QCoro::Task<MenuItem> MenuApi::postItem(QString path, QJsonObject body)
{
    auto call = m_client.postJson(std::move(path), QJsonValue(std::move(body)));
    const QJsonObject answer = co_await std::move(call);
    co_return readItem(answer);
}

} // namespace velmora
