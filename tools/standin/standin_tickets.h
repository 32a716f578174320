#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>

#include <functional>

namespace velmora::standin {

class StandinOrders;

// The ticket data the platform prepares for printing, for the stand-in's live orders: kitchen
// tickets (stations by menu category), sale and delivery receipts, and the Z report of a day (the
// counter's figures of the day, with the day's platform orders as the online part).
class StandinTickets
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;

    // `orders` must outlive the platform's routes.
    void install(test::FakePlatform& platform, UserOf userOf, const StandinOrders& orders);

private:
    QJsonObject kitchenTicket(const QJsonObject& order, int round) const;
    QJsonObject receipt(const QString& restaurantId, const QJsonObject& order, bool reprint) const;
    QJsonObject zReport(const QString& restaurantId, const QString& day) const;
    QJsonObject lineJson(const QJsonObject& line) const;
    void readMenu();

    UserOf m_userOf;
    const StandinOrders* m_orders{nullptr};
    QHash<QString, QString> m_sizeNames;   // item|size -> French name
    QHash<QString, QString> m_optionNames; // item|option -> French name
    QHash<QString, QString> m_stations;    // item id -> station code
};

} // namespace velmora::standin
