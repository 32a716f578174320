#include "tools/standin/standin.h"

#include "tests/restaurant/orders/orders/order_poll_fixture.h"
#include "tools/standin/standin_heartbeat.h"
#include "tools/standin/standin_map.h"

#include <QJsonArray>

#include <QJsonObject>

namespace velmora::standin {

Standin::Standin(quint16 port, QObject* parent) : QObject(parent), m_platform(this, port, "/v1")
{
    m_platform.setConsoleLog(true);
    installAuthRoutes();
    StandinHeartbeat::install(m_platform, [this](const QByteArray& a) { return userForAccessToken(a); });
    m_images.install(m_platform, [this](const QByteArray& authorization) { return userForAccessToken(authorization); });
    m_orders.install(m_platform, [this](const QByteArray& authorization) { return userForAccessToken(authorization); });
    m_shop.install(
        m_platform, [this](const QByteArray& authorization) { return userForAccessToken(authorization); }, m_orders);
    m_requests.install(
        m_platform, [this](const QByteArray& authorization) { return userForAccessToken(authorization); }, m_orders);
    m_tickets.install(
        m_platform, [this](const QByteArray& authorization) { return userForAccessToken(authorization); }, m_orders);
    m_onboarding.install(m_platform, [this](const QByteArray& a) { return userForAccessToken(a); });
    // After the onboarding: its read of the delivery settings gives way to the kept settings.
    m_settings.install(
        m_platform, [this](const QByteArray& a) { return userForAccessToken(a); },
        [this](const QString& org) { return m_onboarding.location(org); });
    m_shop.setPictures([this](const QString& org, bool logo) { return m_images.pictureUrl(org, logo); });
    StandinOrders* orders = &m_orders;
    m_menu.install(
        m_platform, [this](const QByteArray& authorization) { return userForAccessToken(authorization); },
        [orders](const QString& user, const QString& org) { return orders->mayUse(user, org); });
    StandinMap::install(m_platform,
                        [this](const QByteArray& authorization) { return userForAccessToken(authorization); });
    // The account statement and payment proofs, from the restaurants' orders and fines.
    m_account.install(m_platform, [this](const QByteArray& a) { return userForAccessToken(a); });

    // Stock per item: orders take from it and give back.
    m_inventory.install(
        m_platform, [this](const QByteArray& authorization) { return userForAccessToken(authorization); },
        [this](const QString& userId, const QString& restaurantId) { return m_orders.mayUse(userId, restaurantId); });
    StandinInventory* inventory = &m_inventory;
    connect(&m_orders, &StandinOrders::orderAccepted, this,
            [inventory](const QString& restaurantId, const QJsonObject& order) {
                inventory->orderAccepted(restaurantId, order);
            });
    connect(&m_orders, &StandinOrders::orderCancelled, this,
            [inventory](const QString& restaurantId, const QString& orderId) {
                inventory->orderCancelled(restaurantId, orderId);
            });
    seedInventoryFromDemoMenu();
}

void Standin::seedInventoryFromDemoMenu()
{
    QList<StandinStockItem> items;
    for (const QJsonValue& value : test::demoMenuJson().value("items").toArray()) {
        const QJsonObject item = value.toObject();
        items.append({item.value("id").toString(), item.value("category").toString(), item.value("name")});
    }
    for (const QString& restaurantId : m_orders.restaurantIds()) {
        m_inventory.setCatalogue(restaurantId, items);
        m_inventory.track(restaurantId, "itm-couscous-agneau", 24, 5);
        m_inventory.track(restaurantId, "itm-chorba-frik", 12, 4);
        m_inventory.track(restaurantId, "itm-bourek", 3, 6);
        m_inventory.track(restaurantId, "itm-makroud", 0, 5);
        m_inventory.track(restaurantId, "itm-hamoud", 40, std::nullopt);
    }
}

} // namespace velmora::standin
