#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

namespace velmora::standin {

class StandinOrders;

// The ticket data the platform prepares for printing, for the stand-in's live orders: kitchen
// tickets (stations by menu category), sale and delivery receipts. The Z report of a day is the
// counter's (StandinPos).
class StandinTickets
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;

    // `orders` must outlive the platform's routes.
    void install(test::FakePlatform& platform, UserOf userOf, const StandinOrders& orders);
    // The counter's own orders, looked up when the platform's orders do not hold the id.
    using CounterOrderOf =
        std::function<std::optional<QJsonObject>(const QString& restaurantId, const QString& orderId)>;
    void setCounterOrders(CounterOrderOf counterOrderOf) { m_counterOrderOf = std::move(counterOrderOf); }

private:
    QJsonObject kitchenTicket(const QJsonObject& order, int round) const;
    QJsonObject receipt(const QString& restaurantId, const QJsonObject& order, bool reprint) const;
    QJsonObject lineJson(const QJsonObject& line) const;
    void readMenu();

    UserOf m_userOf;
    const StandinOrders* m_orders{nullptr};
    CounterOrderOf m_counterOrderOf;
    QHash<QString, QString> m_sizeNames;   // item|size -> French name
    QHash<QString, QString> m_optionNames; // item|option -> French name
    QHash<QString, QString> m_stations;    // item id -> station code
};

} // namespace velmora::standin
