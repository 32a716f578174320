#pragma once

#include "tests/restaurant/shell/home/home_rig.h"
#include "tests/restaurant/tables/board_fixtures.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace velmora::bench {

// The home's services at the program's own periods and clock (the rig's own are the tests' quick
// ones): what a benchmark of the home at rest measures.
inline HomeServices programServices(test::HomeRig& rig)
{
    rig.apis.set.add(rig.alerts.platform());
    HomeServices services;
    services.services = &rig.apis.set;
    services.preferences = &rig.prefs;
    services.dataFolder = rig.dataFolder;
    return services;
}

// Gives the home rig's platform every route an owner's home calls besides its orders and its
// kitchen: the heartbeat at the platform's own period (30 s), the counter (with `counterFolder` for
// its operations), the invitations, the points, a paid plan and the delivery place set.
inline void serveWholeHome(test::HomeRig& rig, const QTemporaryDir& counterFolder)
{
    using test::FakeResponse;
    using test::RecordedRequest;
    rig.server.on("POST", "/organizations/{id}/heartbeat", [&rig](const RecordedRequest&) {
        return FakeResponse::json(
            QJsonObject{{"serverTime", rig.homeClock.now().toString(Qt::ISODate)}, {"heartbeatSeconds", 30}});
    });
    rig.dataFolder = counterFolder.path();
    rig.server.on("GET", "/organizations/{id}/pos/menu", FakeResponse::json(QJsonArray{}));
    rig.server.on("GET", "/organizations/{id}/pos/orders", FakeResponse::json(QJsonArray{}));
    rig.server.on("GET", "/organizations/{id}/pos/holds", FakeResponse::json(QJsonArray{}));
    rig.server.on("GET", "/organizations/{id}/pos/shifts/current", FakeResponse::json(QJsonObject{}));
    rig.server.on("GET", "/organizations/{id}/invite",
                  FakeResponse::json(QJsonObject{{"code", "ASALA"},
                                                 {"url", "https://menu.test/i/ASALA"},
                                                 {"displayUrl", "menu.test/i/ASALA"},
                                                 {"welcomeDefaults", QJsonObject{{"fr", "Bienvenue"}}}}));
    rig.server.on("GET", "/organizations/{id}/invite/stats",
                  FakeResponse::json(QJsonObject{{"scanned", 40}, {"registered", 12}, {"ordered", 7}}));
    rig.server.on("GET", "/organizations/{id}/points",
                  FakeResponse::json(QJsonObject{{"pointsMinor", 120000}, {"pendingPointsMinor", 5000}}));
    rig.server.on("GET", "/organizations/{id}/points/history", FakeResponse::json(QJsonArray{}));
    rig.server.on(
        "GET", "/organizations/{id}/points/withdrawals",
        FakeResponse::json(QJsonObject{{"enabled", true}, {"balanceMinor", 120000}, {"requests", QJsonArray{}}}));
    rig.server.on("GET", "/organizations/{id}/plan", [&rig](const RecordedRequest&) {
        return FakeResponse::json(QJsonObject{{"enabled", true},
                                              {"applies", true},
                                              {"plan", "PAID"},
                                              {"featuresOpen", true},
                                              {"paidUntil", rig.homeClock.now().addDays(90).toString(Qt::ISODate)}});
    });
    rig.server.on("GET", "/organizations/{id}/delivery-settings",
                  FakeResponse::json(QJsonObject{{"latitude", 36.75}, {"longitude", 3.06}}));
}

// Gives the home rig's platform the dining room besides the kitchen's tickets: six dine-in tables with
// their figures, the live table board with one table, the kitchen's load and settings.
inline void serveDiningRoom(test::HomeRig& rig)
{
    using test::FakeResponse;
    QJsonArray tables;
    for (int i = 1; i <= 6; ++i)
        tables.append(QJsonObject{{"id", QStringLiteral("t%1").arg(i)},
                                  {"label", QString::number(i)},
                                  {"seats", 4},
                                  {"qrUrl", QStringLiteral("https://menu.test/t/%1").arg(i)}});
    rig.server.on("GET", "/organizations/{id}/dine-in/tables", FakeResponse::json(QJsonObject{{"tables", tables}}));
    rig.server.on("GET", "/organizations/{id}/dine-in/tables/{table}/stats",
                  FakeResponse::json(QJsonObject{{"ordersToday", 4}, {"signups", 1}, {"averageInvoiceMinor", 30000}}));
    rig.server.on("GET", "/organizations/{id}/table-orders/board",
                  FakeResponse::json(test::boardJson(QJsonArray{test::boardTableJson("t1", "1")})));
    rig.server.on("GET", "/organizations/{id}/kitchen/load",
                  FakeResponse::json(QJsonObject{{"pendingMeals", 14}, {"suggestedPrepMinutes", 18}, {"busy", true}}));
    rig.server.on("GET", "/organizations/{id}/kitchen/settings", FakeResponse::json(QJsonObject{}));
}

} // namespace velmora::bench
