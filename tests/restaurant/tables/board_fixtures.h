#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace velmora::test {

// One order of the table board as the platform sends it.
inline QJsonObject boardOrderJson(const QString& id, int number, const QString& status, int minutes = 0,
                                  const QString& placedBy = {})
{
    QJsonObject order{
        {"orderId", id},
        {"number", number},
        {"status", status},
        {"minutes", minutes},
        {"lines", QJsonArray{QJsonObject{{"quantity", 2}, {"name", QJsonObject{{"ar", "شاي"}, {"fr", "Thé"}}}}}}};
    if (placedBy.isEmpty()) {
        order.insert("origin", QJsonObject{{"kind", "CUSTOMER"}});
    } else {
        order.insert("origin", QJsonObject{{"kind", "STAFF"}, {"staffName", "Samir"}});
        order.insert("placedById", placedBy);
    }
    return order;
}

inline QJsonObject boardTableJson(const QString& id, const QString& label, QJsonArray orders = {},
                                  const QString& status = QStringLiteral("EMPTY"), bool waiter = false)
{
    return QJsonObject{
        {"id", id}, {"label", label}, {"status", status}, {"waiterRequested", waiter}, {"orders", orders}};
}

inline QJsonObject boardJson(QJsonArray tables, bool notify = true, bool printOnly = false)
{
    return QJsonObject{{"tables", tables},
                       {"notifyWaiterReady", notify},
                       {"kitchenMode", printOnly ? QStringLiteral("PRINT_ONLY") : QStringLiteral("KDS")}};
}

} // namespace velmora::test
