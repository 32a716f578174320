#pragma once

#include "benchmarks/support/bench_platform.h"
#include "benchmarks/support/bench_timing.h"
#include "tests/restaurant/orders/orders/order_poll_fixture.h"
#include "tests/support/async_test.h"
#include "tests/support/board_read_apis.h"
#include "tests/support/memory_preferences.h"
#include "tests/support/quiet_alert_platform.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_restaurant/orders/data/alert_prefs.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/state/alert_controller.h"
#include "velmora_restaurant/orders/state/new_order_tracker.h"
#include "velmora_restaurant/orders/state/orders_controller.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace velmora::bench {

// The orders of one restaurant over the fake platform, as the home wires them: the orders
// controller (polled only when asked), the new-order tracker and the alerts. The answer to a poll is
// `poll`, which a benchmark changes between polls.
struct OrdersRig
{
    SignedInPlatform platform;
    OrdersApi api{platform.client};
    test::BoardReadApis reads{platform.client};
    test::MemoryPreferences prefs;
    test::QuietAlertPlatform alertPlatform;
    AlertPrefs alertPrefs{prefs};
    NewOrderTracker tracker{alertPlatform.memory()};
    OrdersController::Timing timing{std::chrono::hours(1), std::chrono::hours(1)};
    OrdersController orders{api, reads.reads(), QString(), tracker, Clock::system(), timing};
    AlertController alerts{alertPlatform.platform(), alertPrefs};
    QJsonArray poll;

    OrdersRig(int count, const QDateTime& now)
    {
        test::FakePlatform& server = platform.server;
        server.on("GET", "/organizations/mine",
                  test::FakeResponse::json(QJsonArray{QJsonObject{
                      {"id", "r-1"}, {"displayName", "مطعم الأصالة"}, {"kind", "RESTAURANT"}, {"status", "ACTIVE"}}}));
        server.on("GET", "/organizations/{id}/menu", test::FakeResponse::json(test::demoMenuJson()));
        server.on("GET", "/organizations/{id}/orders",
                  [this](const test::RecordedRequest&) { return test::FakeResponse::json(poll); });
        poll = test::demoOrderPoll(now, count);
        alerts.attach(orders);
    }

    // One poll through the controller, to its end; false when it did not end.
    bool refresh()
    {
        auto polling = test::start(orders.refresh());
        return waitFor([&polling] { return polling->done; });
    }

    // The first poll: the restaurant resolved and its orders read.
    bool load() { return refresh() && orders.restaurant().has_value(); }

    // Changes one order the way a poll would (a few more minutes of preparation).
    void changeOne(int round)
    {
        QJsonObject order = poll[round % poll.size()].toObject();
        order["prepMinutes"] = 10 + round;
        order["note"] = QStringLiteral("بدون بصل %1").arg(round);
        poll[round % poll.size()] = order;
    }
};

} // namespace velmora::bench
