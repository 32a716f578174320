#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QTest>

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

// The rows of a test of how an order's line reads: columns "code" (the screen's language) and "note"
// (none, or one in the other script than the screen's, or in the same).
inline void addLineNoteRows()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("note");
    QTest::newRow("ar, no note") << "ar" << QString();
    QTest::newRow("ar, Latin note") << "ar"
                                    << "Sauce à part";
    QTest::newRow("ar, Arabic note") << "ar"
                                     << "بدون بصل";
    QTest::newRow("fr, Arabic note") << "fr"
                                     << "بدون بصل";
}

inline QJsonObject boardJson(QJsonArray tables, bool notify = true, bool printOnly = false)
{
    return QJsonObject{{"tables", tables},
                       {"notifyWaiterReady", notify},
                       {"kitchenMode", printOnly ? QStringLiteral("PRINT_ONLY") : QStringLiteral("KDS")}};
}

} // namespace velmora::test
