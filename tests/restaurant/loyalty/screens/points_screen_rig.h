/*
 * Shows one points page over a fake platform, so that a test can load it, take its picture and
 * swap single answers. The JSON builders make the usual answers, the rig registers them on its
 * server while it is built, and open() or loaded() then creates the page over the controller the
 * rig holds. An answer registered later for the same method and route takes the place of the usual
 * one, so it has to be set before the request it is meant for. On destruction the page goes first
 * and open requests are waited for.
 */
#pragma once

#include "tests/support/async_test.h"
#include "tests/support/manual_clock.h"
#include "tests/support/platform_rig.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "tests/support/settle.h"
#include "velmora_restaurant/loyalty/data/points_api.h"
#include "velmora_restaurant/loyalty/state/points_controller.h"
#include "velmora_restaurant/loyalty/ui/points_page.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkReply>
#include <QtTest>

#include <memory>

namespace velmora::test {

// Patterns with {org} are for registering answers, while kPointsPath is the concrete path for the
// id the rig gives its controller. The longer routes are put together from kPointsRoute at
// start-up, so it has to stay defined above them.
inline const QString kPointsRoute = QStringLiteral("/organizations/{org}/points");
inline const QString kPointsHistoryRoute = kPointsRoute + QStringLiteral("/history");
inline const QString kWithdrawalsRoute = kPointsRoute + QStringLiteral("/withdrawals");
inline const QString kGiftsRoute = kPointsRoute + QStringLiteral("/gifts");
inline const QString kRedeemRoute = kPointsRoute + QStringLiteral("/redeem");
inline const QString kPointsPath = QStringLiteral("/organizations/org_1/points");

// The two amounts can be varied; the customer counts are fixed at 48 and 19.
inline QJsonObject pointsSummaryJson(qint64 credited = 152050, qint64 pending = 48000)
{
    return QJsonObject{{"pointsMinor", credited},
                       {"pendingPointsMinor", pending},
                       {"customers", QJsonObject{{"total", 48}, {"active", 19}}}};
}

// QJsonValue() is null, so a line without a number still has the key refNumber, with null. The
// number comes before the time in the parameters: a line with its own createdAt has to pass
// QJsonValue() first.
inline QJsonObject historyLine(int id, const char* type, const QJsonValue& reference, qint64 amount,
                               const QJsonValue& refNumber = QJsonValue(),
                               const char* createdAt = "2026-12-14T09:30:00Z")
{
    return QJsonObject{{"postingId", id},        {"type", type},          {"reference", reference},
                       {"refNumber", refNumber}, {"amountMinor", amount}, {"createdAt", createdAt}};
}

// A history of every kind, with references of every form.
inline QJsonArray pointsHistoryJson()
{
    // Ids fall from 9 to 1. The first line has a refNumber, 1042, the next eight have null, and
    // the last one has an amount of 0 and a time of its own.
    return QJsonArray{historyLine(9, "REWARD_GRANT", "op:order:7F3A9C21XY", 1250, 1042),
                      historyLine(8, "REWARD_GRANT", "op:delivery:D55", 380),
                      historyLine(7, "REWARD_GRANT", "op:trip:T9", 640),
                      historyLine(6, "REWARD_GRANT", "op:stay:S12", 2200),
                      historyLine(5, "COMPENSATION", "absent:123456789012", 1000),
                      historyLine(4, "POINTS_REDEEM", QJsonValue(), -5000),
                      historyLine(3, "POINTS_GIFT", QJsonValue(), -500),
                      historyLine(2, "PAYOUT", QJsonValue(), -20000),
                      historyLine(1, "REVERSAL", "manual", 0, QJsonValue(), "2026-03-05T07:04:00Z")};
}

// The limit is a QJsonValue so that a test can pass null for it. The three requests, each with
// another status, are there whatever the arguments are, also with enabled false.
inline QJsonObject withdrawalStatusJson(bool enabled = true, qint64 balance = 45000,
                                        const QJsonValue& limit = QJsonValue(200000))
{
    return QJsonObject{{"enabled", enabled},
                       {"balanceMinor", balance},
                       {"remainingLimitMinor", limit},
                       {"requests", QJsonArray{QJsonObject{{"id", "w3"},
                                                           {"amountMinor", 20000},
                                                           {"status", "PENDING_REVIEW"},
                                                           {"createdAt", "2026-12-12T10:00:00Z"}},
                                               QJsonObject{{"id", "w2"},
                                                           {"amountMinor", 15000},
                                                           {"status", "PAID"},
                                                           {"createdAt", "2026-11-20T10:00:00Z"}},
                                               QJsonObject{{"id", "w1"},
                                                           {"amountMinor", 90000},
                                                           {"status", "REJECTED"},
                                                           {"createdAt", "2026-10-02T10:00:00Z"}}}}};
}

// The points page of restaurant "org_1", shown alone, in a language and theme over the fake
// platform and the real client; an owner unless told otherwise.
struct PointsScreenRig
{
    // The order of these members counts: api is built from the client in rig, and controller from
    // api and clock, so each has to stand below what it uses.
    ThemedScreen themed;
    PlatformRig rig{ApiClient::Timing{std::chrono::seconds(10), std::chrono::seconds(10), {}}};
    ManualClock clock;
    PointsApi api{rig.client};
    PointsController controller;
    // Null until open(). A second open() builds the new page on the same controller before the old
    // one is destroyed.
    std::unique_ptr<PointsPage> page;

    explicit PointsScreenRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light,
                             bool owner = true)
        : themed{code, brightness}, controller{api, QStringLiteral("org_1"), owner, clock}
    {
        rig.signIn();
        server().on("GET", kPointsRoute, FakeResponse::json(pointsSummaryJson()));
        server().on("GET", kPointsHistoryRoute, FakeResponse::json(pointsHistoryJson()));
        server().on("GET", kWithdrawalsRoute, FakeResponse::json(withdrawalStatusJson()));
        // Withdrawals share one route for GET and POST, and the method tells the two answers
        // apart.
        for (const QString& route : {kGiftsRoute, kRedeemRoute, kWithdrawalsRoute})
            server().on("POST", route, FakeResponse::json(QJsonObject{{"ok", true}}));
    }
    ~PointsScreenRig()
    {
        // The members still exist while this body runs, so the page can leave a live controller
        // and late answers still find the client.
        page.reset();
        settle();
    }

    FakePlatform& server() { return rig.server; }

    PointsPage& open(QSize size = QSize(1366, 768))
    {
        page = std::make_unique<PointsPage>(controller, themed.locale);
        page->resize(size);
        page->show();
        return *page;
    }
    // Opens the page and loads it; false when the summary did not come.
    bool loaded(QSize size = QSize(1366, 768))
    {
        open(size);
        // A refresh that fails is done as well, so the summary decides the result. History and
        // withdrawals are not looked at here.
        auto refreshing = start(controller.refresh());
        return QTest::qWaitFor([&refreshing] { return refreshing->done; }, 10000) && controller.summary().has_value();
    }
    // What a screen started lands before the client goes.
    void settle()
    {
        // The result is dropped: a wait that gives up does not fail the test.
        const bool landed = waitUntilIdle(rig.client, 5000);
        Q_UNUSED(landed);
    }
};

} // namespace velmora::test
