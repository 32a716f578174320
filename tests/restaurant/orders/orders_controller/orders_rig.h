/*
 * Builds an orders controller over a fake server and a manual clock, and records what it signals
 * so tests can compare plain lists. By default the server answers with two restaurants and an
 * empty board; a test sets other answers with `server.on`, then runs one poll through `refresh()`
 * or starts timed polling on the controller itself.
 */
#pragma once

#include "tests/support/async_test.h"
#include "tests/support/board_read_apis.h"
#include "tests/support/manual_clock.h"
#include "tests/support/memory_alert_memory.h"
#include "tests/support/platform_rig.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/state/new_order_tracker.h"
#include "velmora_restaurant/orders/state/orders_controller.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <chrono>
#include <memory>

namespace velmora::test {

using namespace std::chrono_literals;

// The routes of the board's poll and of the user's restaurants, and the tests' moment.
inline const QString kOrders = QStringLiteral("/organizations/{id}/orders");
inline const QString kMine = QStringLiteral("/organizations/mine");
inline const QDateTime kNow = QDateTime(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC);

inline ApiClient::Timing fastTiming()
{
    ApiClient::Timing timing;
    timing.requestTimeout = 2s;
    timing.readRetryDelays = {5ms, 5ms};
    return timing;
}

inline QJsonObject restaurantJson(const QString& id)
{
    return {{"id", id}, {"displayName", "مطعم " + id}, {"kind", "RESTAURANT"}, {"status", "ACTIVE"}};
}

inline QJsonObject orderJson(const QString& id, const QString& status, const QString& number = "7")
{
    // `placedAt` is ten seconds before `kNow`, 2026-12-14T11:59:50Z, so an order is already placed
    // when the rig's clock starts.
    return {{"id", id},
            {"number", number},
            {"type", "PICKUP"},
            {"status", status},
            {"placedAt", kNow.addSecs(-10).toString(Qt::ISODate)}};
}

// A signed-in client against the fake platform, the user's two restaurants, and the controller
// with short poll periods and a manual clock.
struct OrdersRig : PlatformRig
{
    ManualClock clock;
    MemoryAlertMemory memory;
    // Built from `memory`, so it must stay declared after it.
    NewOrderTracker tracker{memory};
    OrdersApi api{client};
    BoardReadApis reads{client};
    // Declared after the objects handed to it, so it is destroyed before them.
    std::unique_ptr<OrdersController> orders;
    QList<AlertEvent> raised;
    QList<QString> fresh;
    QList<QString> accepted;

    explicit OrdersRig(const QString& selected = {}) : PlatformRig(fastTiming())
    {
        signIn();
        clock.set(kNow);
        server.on("GET", kMine, FakeResponse::json(QJsonArray{restaurantJson("r-1"), restaurantJson("r-2")}));
        server.on("GET", kOrders, FakeResponse::json(QJsonArray{}));
        // The base wait and its ceiling: one to four failed polls in a row give waits of 40, 80,
        // 120 and 120 ms.
        orders = std::make_unique<OrdersController>(api, reads.reads(), selected, tracker, clock,
                                                    OrdersController::Timing{40ms, 120ms});
        // The handlers capture `this`, so the rig must stay where it was built.
        QObject::connect(orders.get(), &OrdersController::eventRaised,
                         [this](const AlertEvent& e) { raised.append(e); });
        QObject::connect(orders.get(), &OrdersController::newOrders, [this](const QList<Order>& list) {
            for (const Order& o : list)
                fresh.append(o.id);
        });
        QObject::connect(orders.get(), &OrdersController::accepted, [this](const QString& id) { accepted.append(id); });
    }

    // Counts requests for r-1 only; a rig that selected r-2 gets 0 here.
    int polls() const { return server.count("GET", "/organizations/r-1/orders"); }

    // `timeoutMs` bounds the wait for the poll's end (a long answer on a busy machine takes longer).
    bool refresh(int timeoutMs = 5000)
    {
        auto outcome = start(orders->refresh());
        // Waiting runs the event loop, which lets the answer arrive. True means the poll ended,
        // even with a failure; false means time ran out.
        return QTest::qWaitFor([&] { return outcome->done; }, timeoutMs);
    }
};

} // namespace velmora::test
