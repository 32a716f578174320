/*
 * Sets up a fake platform for one restaurant's kitchen and builds the JSON it answers with. The
 * free functions make lines and tickets whose column agrees with their lines. KitchenRig serves
 * whatever its tickets and settings hold when a request arrives, so a test edits them and
 * refreshes to play a change on the platform. The controllers it makes use its api and clock, so
 * the rig must outlive them.
 */
#pragma once

#include "tests/support/async_test.h"
#include "tests/support/manual_clock.h"
#include "tests/support/platform_rig.h"
#include "velmora_restaurant/kitchen/data/kitchen_api.h"
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"
#include "velmora_restaurant/printing/data/ticket_data_api.h"

#include <QJsonArray>
#include <QJsonObject>

#include <chrono>
#include <memory>

namespace velmora::test {

using namespace std::chrono_literals;

// A kitchen line as the platform answers it.
inline QJsonObject kitchenLineJson(int id, const QString& name, const QString& status = QStringLiteral("NEW"),
                                   const QString& station = QStringLiteral("HOT"), int quantity = 1)
{
    return QJsonObject{{"id", id},
                       {"name", QJsonObject{{"ar", name}, {"fr", name}, {"en", name}}},
                       {"quantity", quantity},
                       {"status", status},
                       {"station", station}};
}

// A kitchen ticket as the platform answers it; its column follows its lines.
inline QJsonObject kitchenTicketJson(const QString& orderId, int number, QJsonArray lines,
                                     const QString& channel = QStringLiteral("IN_STORE"), int waitSeconds = 60)
{
    // Starts true, so a ticket without lines would come out as DONE and recallable.
    bool allDone = true;
    bool started = false;
    for (const QJsonValue& line : lines) {
        const QString status = line.toObject().value("status").toString();
        allDone = allDone && status == u"DONE";
        // A DONE line counts as started too: NEW with DONE gives PREPARING, and only a ticket with
        // all its lines NEW stays NEW.
        started = started || status != u"NEW";
    }
    const char* column = allDone ? "DONE" : started ? "PREPARING" : "NEW";
    return QJsonObject{{"orderId", orderId}, {"number", number},    {"channel", channel},
                       {"type", "PICKUP"},   {"column", column},    {"waitSeconds", waitSeconds},
                       {"lines", lines},     {"canRecall", allDone}};
}

inline QJsonObject freshTicket(const QString& orderId, int number, const QString& channel = QStringLiteral("IN_STORE"))
{
    return kitchenTicketJson(orderId, number, QJsonArray{kitchenLineJson(number * 10, QStringLiteral("Chorba"))},
                             channel);
}

// The fake platform playing one restaurant's kitchen: the tickets and settings the test sets, the
// load, and every action answered 200 unless the test routes it otherwise.
struct KitchenRig : PlatformRig
{
    KitchenApi api{client};
    // The ticket documents the page prints.
    TicketDataApi ticketData{client};
    ManualClock clock;
    QJsonArray tickets;
    // The limits are in minutes while waits are in seconds: 8 means 480 and 15 means 900.
    QJsonObject settings{{"warnMinutes", 8}, {"lateMinutes", 15}, {"kitchenMode", "KDS"}};

    KitchenRig() : PlatformRig(fastTiming())
    {
        signIn();
        // The lambda reads both members through this at each request, so the rig must not be moved
        // once built.
        server.on("GET", "/organizations/{org}/kitchen/tickets", [this](const RecordedRequest&) {
            return FakeResponse::json(QJsonObject{{"settings", settings}, {"tickets", tickets}});
        });
        server.on("GET", "/organizations/{org}/kitchen/load",
                  FakeResponse::json(QJsonObject{{"pendingMeals", 7}, {"suggestedPrepMinutes", 20}, {"busy", false}}));
        for (const QString& path : {QStringLiteral("/organizations/{org}/kitchen/lines/{id}/status"),
                                    QStringLiteral("/organizations/{org}/kitchen/orders/{id}/done"),
                                    QStringLiteral("/organizations/{org}/kitchen/orders/{id}/recall"),
                                    QStringLiteral("/organizations/{org}/kitchen/orders/{id}/rush")})
            server.on("POST", path, FakeResponse::json(QJsonObject{}));
    }

    // Static because its result goes to the base class constructor, which runs before the members
    // of this struct exist.
    static ApiClient::Timing fastTiming()
    {
        ApiClient::Timing timing;
        timing.requestTimeout = 3s;
        timing.readRetryDelays = {5ms, 5ms};
        return timing;
    }

    // A controller whose timer stays quiet: the tests poll by hand.
    std::unique_ptr<KitchenController> controller()
    {
        // The restaurant id must match the one in polls(), which would otherwise count nothing.
        return std::make_unique<KitchenController>(api, QStringLiteral("r1"), clock, 1h);
    }

    int polls() const { return server.count("GET", "/organizations/r1/kitchen/tickets"); }

    // Turns the event loop until the task ends, failed or not, so callers who care must check the
    // outcome. A task still running after 10 seconds aborts the whole test program, since a caller
    // could do nothing with an unfinished outcome.
    template <class T> std::shared_ptr<Outcome<T>> run(QCoro::Task<T> task)
    {
        auto outcome = start(std::move(task));
        if (!QTest::qWaitFor([&] { return outcome->done; }, 10000))
            qFatal("a kitchen task did not finish");
        return outcome;
    }
};

} // namespace velmora::test
