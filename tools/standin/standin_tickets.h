#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

namespace velmora::standin {

class StandinOrders;

// The ticket data the platform prepares for printing, for the stand-in's live orders: kitchen
// tickets (stations by menu category, names of sizes and options from the restaurant's menu), sale and delivery
// receipts, and the Z report of a day (the counter's figures of the day, with the day's platform orders as the online
// part).
class StandinTickets
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;
    // A restaurant's menu items, as the menu routes keep them.
    using MenuOf = std::function<QList<QJsonObject>(const QString& restaurantId)>;

    // `orders` must outlive the platform's routes.
    void install(test::FakePlatform& platform, UserOf userOf, const StandinOrders& orders, MenuOf menuOf);

private:
    // What the tickets print of a restaurant's menu, read afresh for each ticket.
    struct MenuNames
    {
        QHash<QString, QString> sizes;    // item|size -> French name
        QHash<QString, QString> options;  // item|option -> French name
        QHash<QString, QString> stations; // item id -> station code
    };

    MenuNames menuNames(const QString& restaurantId) const;
    static QJsonObject kitchenTicket(const QJsonObject& order, int round, const MenuNames& menu);
    QJsonObject receipt(const QString& restaurantId, const QJsonObject& order, bool reprint) const;
    QJsonObject zReport(const QString& restaurantId, const QString& day) const;
    static QJsonObject lineJson(const QJsonObject& line, const MenuNames& menu);

    UserOf m_userOf;
    MenuOf m_menuOf;
    const StandinOrders* m_orders{nullptr};
};

} // namespace velmora::standin
