#pragma once

#include "tests/restaurant/menu/menu_fixtures.h"
#include "tests/support/async_test.h"
#include "tests/support/manual_clock.h"
#include "tests/support/platform_rig.h"
#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/counter/data/pos_queue_file_store.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/printing/data/ticket_data_api.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <optional>

namespace velmora::test {

using namespace std::chrono_literals;

inline ApiClient::Timing fastCounterTiming()
{
    ApiClient::Timing timing;
    timing.requestTimeout = 3s;
    timing.readRetryDelays = {5ms, 5ms};
    return timing;
}

// An order of the counter as the platform answers it.
inline QJsonObject posOrderJson(const QString& id, int number, const QString& type = QStringLiteral("PICKUP"),
                                const QString& table = {})
{
    QJsonObject order{
        {"id", id},          {"number", number},     {"type", type}, {"status", "ACCEPTED"}, {"totalMinor", 45000},
        {"dueMinor", 45000}, {"lines", QJsonArray{}}};
    if (!table.isEmpty())
        order.insert("tableLabel", table);
    return order;
}

// The file of the counter's operations: as usual, one that cannot be written (a file stands where
// its folder should be), or one that cannot be read (a folder stands in its place). Both stop root
// too, which permissions do not.
enum class QueueFile { usual, unwritable, unreadable };

// The fake platform playing the counter of any restaurant: it takes new orders, additions and
// payments, answers a repeated key with the order it first made (and makes nothing new), and can
// be told to fail posts in every way the network and the platform fail.
struct CounterRig : PlatformRig
{
    PosApi api{client};
    // The documents the counter prints.
    TicketDataApi ticketData{client};
    QTemporaryDir dir;
    ManualClock clock;
    // Each post of an operation: the restaurant and the key, in the order they came.
    QList<std::pair<QString, QString>> posted;
    // The orders made, by key.
    QHash<QString, QJsonObject> taken;
    // While set, every post of an operation gets this answer and nothing is taken.
    std::optional<FakeResponse> failure;
    // Posts are taken, then the connection drops before the answer.
    bool dropAfterTaking = false;
    // Keys the platform refuses with 409 ORDER_CLOSED.
    QSet<QString> refused;
    // Keys answered 503 for now.
    QSet<QString> unavailable;
    // The next posts, in turn: true loses the request (the connection drops before it is taken).
    QList<bool> lost;
    QJsonArray tabs;
    QJsonArray menu{menuItemJson("pizza", "mains", "بيتزا"), menuItemJson("tea", "drinks", "شاي")};

    explicit CounterRig(ApiClient::Timing timing = fastCounterTiming()) : PlatformRig(std::move(timing))
    {
        signIn();
        for (const QString& path : {QStringLiteral("/organizations/{org}/pos/orders"),
                                    QStringLiteral("/organizations/{org}/pos/orders/{id}/lines"),
                                    QStringLiteral("/organizations/{org}/pos/orders/{id}/pay")})
            server.on("POST", path, [this](const RecordedRequest& request) { return operation(request); });
        server.on("GET", "/organizations/{org}/pos/orders",
                  [this](const RecordedRequest&) { return FakeResponse::json(tabs); });
        server.on("GET", "/organizations/{org}/pos/menu",
                  [this](const RecordedRequest&) { return FakeResponse::json(menu); });
        server.on("GET", "/organizations/{org}/pos/shifts/current",
                  FakeResponse::json(QJsonObject{{"shift", QJsonObject{{"id", "s1"}, {"expectedMinor", 5000}}}}));
        server.on("GET", "/organizations/{org}/kitchen/settings", FakeResponse::json(QJsonObject{}));
        server.on("GET", "/organizations/{org}/pos/holds", FakeResponse::json(QJsonArray{}));
        server.on("GET", "/item-types", FakeResponse::json(QJsonArray{}));
    }

    FakeResponse operation(const RecordedRequest& request)
    {
        const QString key = request.object().value("opKey").toString();
        posted.append({request.params.value("org"), key});
        if (failure)
            return *failure;
        if (!lost.isEmpty() && lost.takeFirst())
            return FakeResponse::closeMidway();
        if (unavailable.contains(key))
            return FakeResponse::error(503, "UNAVAILABLE");
        if (refused.contains(key))
            return FakeResponse::error(409, "ORDER_CLOSED");
        if (!taken.contains(key)) {
            const QString id = request.params.value("id", QStringLiteral("o%1").arg(taken.size() + 1));
            taken.insert(key, posOrderJson(id, int(taken.size()) + 100));
        }
        return dropAfterTaking ? FakeResponse::closeMidway() : FakeResponse::json(taken.value(key));
    }

    // Posts of new orders get no answer until the test gives one (or the client gives up).
    void holdNewOrders() { server.holdAll("POST", QStringLiteral("/organizations/{org}/pos/orders")); }
    // The held posts reach the platform, which takes them as any post; `answer` false loses the
    // answers on the way back (the client gives up on its own). New posts are answered again.
    void releaseNewOrders(bool answer = true)
    {
        server.on("POST", QStringLiteral("/organizations/{org}/pos/orders"),
                  [this](const RecordedRequest& request) { return operation(request); });
        for (const auto& reply : server.pending()) {
            const FakeResponse taken = operation(reply->request());
            if (answer)
                reply->respond(taken);
        }
    }

    QStringList postedKeys(const QString& restaurant = QStringLiteral("r1")) const
    {
        QStringList keys;
        for (const auto& [org, key] : posted)
            if (org == restaurant)
                keys.append(key);
        return keys;
    }

    QString storePath(const QString& restaurant = QStringLiteral("r1"), const QString& user = QStringLiteral("u1"))
    {
        return PosQueueFileStore::pathFor(dir.path(), restaurant, user);
    }
    std::unique_ptr<PosQueueFileStore> store(const QString& restaurant = QStringLiteral("r1"),
                                             const QString& user = QStringLiteral("u1"))
    {
        return std::make_unique<PosQueueFileStore>(storePath(restaurant, user), clock);
    }
    // A store of restaurant r1 and user u1 on such a file.
    std::unique_ptr<PosQueueFileStore> storeOf(QueueFile file)
    {
        if (file == QueueFile::unreadable && !QDir().mkpath(storePath() + QStringLiteral("/held")))
            qFatal("the folder in the file's place could not be made");
        if (file != QueueFile::unwritable)
            return store();
        QFile taken(dir.filePath(QStringLiteral("taken")));
        if (!taken.open(QIODevice::WriteOnly) || taken.write("x") != 1)
            qFatal("the file in the folder's place could not be made");
        return std::make_unique<PosQueueFileStore>(dir.filePath(QStringLiteral("taken/queue.json")), clock);
    }
    // A counter whose timers stay quiet unless a test shortens them.
    std::unique_ptr<PosController> counter(PosQueueStore& store, const QString& restaurant = QStringLiteral("r1"),
                                           PosController::Timing timing = {1h, 1h})
    {
        return std::make_unique<PosController>(api, restaurant, store, clock, timing);
    }

    template <class T> std::shared_ptr<Outcome<T>> run(QCoro::Task<T> task)
    {
        auto outcome = start(std::move(task));
        // Every call here ends well within the client's time bounds: a hang is a fault of its own.
        if (!QTest::qWaitFor([&] { return outcome->done; }, 10000))
            qFatal("a counter task did not finish");
        return outcome;
    }
};

inline PosOrder openOrder(const QString& id, int number)
{
    return PosOrder::fromJson(posOrderJson(id, number));
}

inline QJsonArray cashPayment(qint64 amount)
{
    return QJsonArray{QJsonObject{{"method", "CASH"}, {"amountMinor", amount}}};
}

inline QStringList keysOf(const QList<PendingOp>& ops)
{
    QStringList keys;
    for (const PendingOp& op : ops)
        keys.append(op.opKey);
    return keys;
}

} // namespace velmora::test
