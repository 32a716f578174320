#include "tools/standin/standin.h"

#include "tools/standin/standin_heartbeat.h"
#include "tools/standin/standin_map.h"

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
    m_tickets.install(
        m_platform, [this](const QByteArray& authorization) { return userForAccessToken(authorization); }, m_orders);
    m_onboarding.install(m_platform, [this](const QByteArray& a) { return userForAccessToken(a); });
    StandinOrders* orders = &m_orders;
    m_menu.install(
        m_platform, [this](const QByteArray& authorization) { return userForAccessToken(authorization); },
        [orders](const QString& user, const QString& org) { return orders->mayUse(user, org); });
    StandinMap::install(m_platform, [this](const QByteArray& authorization) { return userForAccessToken(authorization); });
}

} // namespace velmora::standin
