#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace velmora::standin {

class StandinOrders;

// The ticket data the platform prepares for printing, for the stand-in's live orders: kitchen
// tickets (stations by menu category, names of sizes and options from the restaurant's menu), sale and delivery
// receipts. The Z report of a day is the counter's (StandinPos).
class StandinTickets
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;
    // A restaurant's menu items, as the menu routes keep them.
    using MenuOf = std::function<QList<QJsonObject>(const QString& restaurantId)>;

    // `orders` must outlive the platform's routes.
    void install(test::FakePlatform& platform, UserOf userOf, const StandinOrders& orders, MenuOf menuOf);
    // The counter's own orders, looked up when the platform's orders do not hold the id.
    using CounterOrderOf =
        std::function<std::optional<QJsonObject>(const QString& restaurantId, const QString& orderId)>;
    void setCounterOrders(CounterOrderOf counterOrderOf) { m_counterOrderOf = std::move(counterOrderOf); }
    // The restaurant's counter and kitchen settings as their route answers them; the tickets take
    // their copies, and the receipts their logo switch and footer, from them. Without them every
    // ticket prints once, without logo or footer.
    using SettingsOf = std::function<QJsonObject(const QString& restaurantId)>;
    void setPrintSettings(SettingsOf settingsOf) { m_settingsOf = std::move(settingsOf); }

private:
    // What the tickets print of a restaurant's menu, read afresh for each ticket.
    struct MenuNames
    {
        QHash<QString, QString> sizes;    // item|size -> French name
        QHash<QString, QString> options;  // item|option -> French name
        QHash<QString, QString> stations; // item id -> station code
    };

    MenuNames menuNames(const QString& restaurantId) const;
    static QJsonObject kitchenTicket(const QJsonObject& order, int round, const MenuNames& menu, int copies);
    // The "settings" object of the restaurant's counter and kitchen settings; empty without them.
    QJsonObject printSettings(const QString& restaurantId) const;
    QJsonObject receipt(const QString& restaurantId, const QJsonObject& order, bool reprint) const;
    static QJsonObject lineJson(const QJsonObject& line, const MenuNames& menu);

    UserOf m_userOf;
    MenuOf m_menuOf;
    const StandinOrders* m_orders{nullptr};
    CounterOrderOf m_counterOrderOf;
    SettingsOf m_settingsOf;
};

} // namespace velmora::standin
