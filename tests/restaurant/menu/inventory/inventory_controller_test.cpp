/*
 * Runs the inventory controller over the real client and a fake platform, without any window,
 * through loading, timer refreshes, changes, failures and disposal. Each test makes its own Rig,
 * which signs in and registers good answers; the test then replaces or holds back an answer,
 * starts a task and lets the event loop run until it is done. What is checked is the controller's
 * state and signals on one side and the requests the server recorded on the other. An answer has
 * to be replaced before the call that should meet it.
 */
#include "tests/restaurant/menu/inventory/inventory_routes.h"
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/menu/data/inventory_api.h"
#include "velmora_restaurant/menu/state/inventory_controller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Makes the enum a metatype, so that it can be a column of test data and be read with QFETCH. The
// macro has to stand outside every namespace.
Q_DECLARE_METATYPE(velmora::InventoryError)

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// Quantity and status are JSON values because an item that is not tracked has null for both. The
// id serves as the name too.
QJsonObject stockItem(const char* id, QJsonValue qty, QJsonValue status)
{
    return QJsonObject{{"itemId", id}, {"category", "Plats"}, {"name", id}, {"stockQty", qty}, {"status", status}};
}

// Four items, one of each status, in an order that puts the alerts apart.
QJsonObject fourItems(int firstQty = 9)
{
    // The argument changes the quantity of the first item and nothing else, which lets a test
    // recognise a reload: 9 in the usual answer, 17 in a later one.
    return QJsonObject{
        {"items", QJsonArray{stockItem("ok", firstQty, "OK"), stockItem("out", 0, "OUT"),
                             stockItem("free", QJsonValue::Null, QJsonValue::Null), stockItem("low", 2, "LOW")}},
        {"summary", QJsonObject{{"low", 1}, {"out", 1}}}};
}

QStringList idsOf(const QList<StockItem>& items)
{
    QStringList ids;
    for (const StockItem& item : items)
        ids << item.itemId;
    return ids;
}

// A signed-in client against the fake platform, which answers the four items; the controller of
// "r-1" with the refresh interval the test chooses.
struct Rig : PlatformRig
{
    // The api uses the client of the base class, which is built before it. The controller is held
    // by pointer so that a test can destroy it while the api, the client and the server live on.
    InventoryApi api{client};
    std::unique_ptr<InventoryController> inventory;

    // With an hour between ticks the timer adds no reads to those a test counts; tests about the
    // timer pass a few milliseconds instead.
    explicit Rig(std::chrono::milliseconds interval = 1h) : PlatformRig(fastInventoryTiming())
    {
        signIn();
        server.on("GET", kInventoryList, FakeResponse::json(fourItems()));
        server.on("PUT", kInventoryItem, FakeResponse::json(QJsonObject{{"ok", true}}));
        server.on("POST", kInventoryAdjust, FakeResponse::json(QJsonObject{{"ok", true}}));
        inventory = std::make_unique<InventoryController>(api, "r-1", interval);
    }

    // Counts by the concrete path, so two controllers with different ids on one server are told
    // apart.
    int reads(const QString& id = "r-1") const { return server.count("GET", "/organizations/" + id + "/inventory"); }

    // A failing QVERIFY returns from this helper alone, and the calling test goes on with its next
    // line.
    void loaded()
    {
        auto refreshing = start(inventory->refresh());
        VM_AWAIT(refreshing);
        QVERIFY(inventory->list().has_value());
    }

    // Keeps three results apart: true for a change that was made, false for one that was refused,
    // and nullopt for a task that threw or was not done after eight seconds. A comparison with
    // std::optional(false) therefore does not pass on an exception.
    std::optional<bool> run(QCoro::Task<bool> task)
    {
        auto outcome = start(std::move(task));
        if (!QTest::qWaitFor([&] { return outcome->done; }, 8000) || outcome->error)
            return std::nullopt;
        return *outcome->value;
    }
};

} // namespace

class InventoryControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void loadsAndRefreshesOnTheTimer()
    {
        Rig rig(60ms);
        // A second controller made without an interval shows the default. It is never started, so
        // it adds no reads.
        QCOMPARE(InventoryController(rig.api, "x").refreshInterval(), 60s);
        QSignalSpy changed(rig.inventory.get(), &InventoryController::changed);
        // A controller counts as loading from its construction on, before any request is sent.
        QVERIFY(rig.inventory->loading() && !rig.inventory->list());
        rig.inventory->start();
        QTRY_VERIFY(rig.inventory->list().has_value());
        QVERIFY(!rig.inventory->loading());
        QCOMPARE(rig.inventory->list()->items.size(), 4);
        QCOMPARE(rig.inventory->list()->summary, (StockSummary{1, 1}));
        QVERIFY(changed.count() >= 1);
        // start() is called once, so three reads need the timer. The bound is a minimum because
        // more ticks can come while the test waits.
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads() >= 3, 8000);
        QCOMPARE(rig.server.requests("GET", "/organizations/r-1/inventory").first().header("authorization"),
                 QByteArray("Bearer access-1"));
    }

    void alertsAreLowAndOutInListOrder()
    {
        Rig rig;
        // Without a list there are no alerts, and asking for them is allowed.
        QVERIFY(rig.inventory->alerts().isEmpty());
        rig.loaded();
        // "out" comes before "low" because it stands second in the list and "low" fourth, not
        // because it is more urgent. The item with a null status is no alert.
        QCOMPARE(idsOf(rig.inventory->alerts()), (QStringList{"out", "low"}));
    }

    void aFirstLoadFailureIsShown_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<InventoryError>("error");
        QTest::newRow("no answer") << FakeResponse::closeMidway() << InventoryError::network;
        QTest::newRow("400") << FakeResponse::error(400, "BAD") << InventoryError::invalid;
        QTest::newRow("403") << FakeResponse::error(403, "FORBIDDEN") << InventoryError::forbidden;
        // The same status as the row above with another code gives another error, so the status
        // alone does not decide. A 404, in the next row, is reported like a plain 403.
        QTest::newRow("plan") << FakeResponse::error(403, "PLAN_FEATURE_LOCKED") << InventoryError::planLocked;
        QTest::newRow("404") << FakeResponse::error(404, "NOT_FOUND") << InventoryError::forbidden;
        QTest::newRow("500") << FakeResponse::error(500, "BOOM") << InventoryError::generic;
    }

    void aFirstLoadFailureIsShown()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(InventoryError, error);
        Rig rig;
        rig.server.on("GET", kInventoryList, answer);
        QSignalSpy changed(rig.inventory.get(), &InventoryController::changed);
        auto refreshing = start(rig.inventory->refresh());
        VM_AWAIT(refreshing);
        // The failure becomes state of the controller and the task itself ends normally, so
        // callers have nothing to catch.
        QVERIFY(!refreshing->error);
        QCOMPARE(rig.inventory->error(), error);
        QVERIFY(!rig.inventory->loading());
        QVERIFY(!rig.inventory->list());
        // One signal covers the whole failed refresh: the error and the end of loading are
        // announced together.
        QCOMPARE(changed.count(), 1);

        // The next good answer clears it.
        rig.server.on("GET", kInventoryList, FakeResponse::json(fourItems()));
        auto again = start(rig.inventory->refresh());
        VM_AWAIT(again);
        QCOMPARE(rig.inventory->error(), InventoryError::none);
        QVERIFY(rig.inventory->list().has_value());
    }

    void aLaterFailureKeepsTheListUnreported()
    {
        Rig rig;
        rig.loaded();
        // A copy, since the controller's own list can be replaced by the refreshes below.
        const StockList before = *rig.inventory->list();
        // Even the 403, which a first load reports as forbidden, stays unreported once there is a
        // list to show.
        for (const FakeResponse& answer : {FakeResponse::closeMidway(), FakeResponse::error(403, "FORBIDDEN")}) {
            rig.server.on("GET", kInventoryList, answer);
            auto refreshing = start(rig.inventory->refresh());
            VM_AWAIT(refreshing);
            QCOMPARE(*rig.inventory->list(), before);
            QCOMPARE(rig.inventory->error(), InventoryError::none);
        }
    }

    void anAnswerOfAnotherShapePropagates()
    {
        Rig rig;
        rig.server.on("GET", kInventoryList, FakeResponse::json(QJsonArray{}));
        QSignalSpy changed(rig.inventory.get(), &InventoryController::changed);
        auto refreshing = start(rig.inventory->refresh());
        VM_AWAIT(refreshing);
        // An array where an object is expected is not treated as a refusal: the exception reaches
        // the caller and error() stays none. Loading still ends and is announced once, so a page
        // does not wait on.
        QVERIFY(refreshing->errorAs<ApiFormatError>().has_value());
        QVERIFY(!rig.inventory->loading());
        QCOMPARE(rig.inventory->error(), InventoryError::none);
        QCOMPARE(changed.count(), 1);
    }

    void changesSendTheirBodiesAndReload_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        // The other columns are what the server should receive; this one picks the call that the
        // test makes.
        QTest::addColumn<int>("kind"); // 0 set, 1 stop tracking, 2 restock, 3 waste
        // The id it/1?x has its slash sent as %2F and its question mark as %3F, so it stays one
        // segment of the path.
        QTest::newRow("count with alert") << QByteArray("PUT") << "/organizations/r-1/inventory/it%2F1%3Fx"
                                          << QJsonObject{{"stockQty", 25}, {"lowThreshold", 4}} << 0;
        // Both keys are sent with null rather than left out.
        QTest::newRow("stop tracking") << QByteArray("PUT") << "/organizations/r-1/inventory/it%2F1%3Fx"
                                       << QJsonObject{{"stockQty", QJsonValue::Null},
                                                      {"lowThreshold", QJsonValue::Null}}
                                       << 1;
        QTest::newRow("restock") << QByteArray("POST") << "/organizations/r-1/inventory/it%2F1%3Fx/adjust"
                                 << QJsonObject{{"delta", 3}, {"reason", "RESTOCK"}} << 2;
        // The minus sign comes from the caller: the test passes -3 and the body carries it
        // unchanged.
        QTest::newRow("waste") << QByteArray("POST") << "/organizations/r-1/inventory/it%2F1%3Fx/adjust"
                               << QJsonObject{{"delta", -3}, {"reason", "WASTE"}} << 3;
    }

    void changesSendTheirBodiesAndReload()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(int, kind);
        Rig rig;
        rig.loaded();
        rig.server.on("GET", kInventoryList, FakeResponse::json(fourItems(17)));
        // An id that would add a segment and a query unencoded.
        const QString id = QStringLiteral("it/1?x");
        QCoro::Task<bool> change = kind == 0   ? rig.inventory->set(id, 25, 4)
                                   : kind == 1 ? rig.inventory->set(id, std::nullopt)
                                   : kind == 2 ? rig.inventory->adjust(id, 3, InventoryApi::restock)
                                               : rig.inventory->adjust(id, -3, InventoryApi::waste);
        // A QCoro task runs as soon as it is called, up to its first suspension, so busy is
        // already set before anything waits for the task.
        QVERIFY(rig.inventory->busy());
        QCOMPARE(rig.run(std::move(change)), std::optional(true));
        QVERIFY(!rig.inventory->busy());
        QList<RecordedRequest> sent;
        for (const RecordedRequest& request : rig.server.requests())
            if (request.method == method)
                sent << request;
        QCOMPARE(sent.size(), 1);
        // The encoded path is compared because a decoded one would not show whether the slash and
        // the question mark were escaped.
        QCOMPARE(QString::fromLatin1(sent.first().encodedPath), "/v1" + path);
        QCOMPARE(sent.first().object(), body);
        // The list was reloaded before the change completed.
        QCOMPARE(rig.reads(), 2);
        // The first load gave 9 for this item, so 17 can come from the second answer alone.
        QCOMPARE(rig.inventory->list()->items.first().stockQty, std::optional(17));
    }

    void aRefusedChangeKeepsTheListAndSetsTheError()
    {
        Rig rig;
        rig.loaded();
        const StockList before = *rig.inventory->list();
        rig.server.on("PUT", kInventoryItem, FakeResponse::error(400, "VALIDATION_ERROR"));
        // A refusal is a false result, not an exception, and it causes no reload: the count of
        // reads below stays at one.
        QCOMPARE(rig.run(rig.inventory->set("ok", -5)), std::optional(false));
        QCOMPARE(rig.inventory->error(), InventoryError::invalid);
        QVERIFY(!rig.inventory->busy());
        QCOMPARE(*rig.inventory->list(), before);
        QCOMPARE(rig.reads(), 1);

        // The next change clears the error while it runs.
        rig.server.on("POST", kInventoryAdjust, FakeResponse::closeMidway());
        // Started without waiting, so that the error can be read between the beginning of the
        // change and its end.
        auto change = start(rig.inventory->adjust("ok", 1, InventoryApi::restock));
        QCOMPARE(rig.inventory->error(), InventoryError::none);
        VM_AWAIT(change);
        QCOMPARE(change->value, std::optional(false));
        QCOMPARE(rig.inventory->error(), InventoryError::network);
    }

    void aChangeStandsWhenTheReloadFails()
    {
        Rig rig;
        rig.loaded();
        const StockList before = *rig.inventory->list();
        rig.server.on("GET", kInventoryList, FakeResponse::error(500, "BOOM"));
        // The POST is accepted and the GET after it fails. The result tells about the change, so
        // it is true; the old list stays and no error is set.
        QCOMPARE(rig.run(rig.inventory->adjust("ok", 2, InventoryApi::restock)), std::optional(true));
        QCOMPARE(*rig.inventory->list(), before);
        QCOMPARE(rig.inventory->error(), InventoryError::none);
        QVERIFY(!rig.inventory->busy());
    }

    void disposedStaysQuietAndStopsTicking()
    {
        Rig rig(40ms);
        // Holding the answers back keeps a request open across the dispose, so that its answer can
        // arrive afterwards.
        rig.server.holdAll("GET", kInventoryList);
        QSignalSpy changed(rig.inventory.get(), &InventoryController::changed);
        rig.inventory->start();
        QTRY_VERIFY(!rig.server.pending().isEmpty());
        rig.inventory->dispose();
        // Answers every held request, however many have been sent by now.
        for (const auto& reply : rig.server.pending())
            reply->respond(FakeResponse::json(fourItems()));
        // The answer still lands, silently.
        QTRY_VERIFY(rig.inventory->list().has_value());
        QCOMPARE(changed.count(), 0);
        // A second controller on the same interval measures the time: once requests sent before
        // the dispose have surely arrived, it ticks three more times and the first not once.
        rig.server.on("GET", kInventoryList, FakeResponse::json(fourItems()));
        InventoryController other(rig.api, "r-2", 40ms);
        other.start();
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads("r-2") >= 2, 8000);
        const int readsBefore = rig.reads();
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads("r-2") >= 5, 8000);
        QCOMPARE(rig.reads(), readsBefore);
        QCOMPARE(changed.count(), 0);
    }

    void destroyedWhileLoadingIsSafe()
    {
        Rig rig;
        rig.server.holdAll("GET", kInventoryList);
        auto refreshing = start(rig.inventory->refresh());
        QTRY_COMPARE(rig.server.pending().size(), 1);
        // The task is suspended on the held answer when its controller goes. The answer then
        // resumes it, and it has to end without an error and without its controller.
        rig.inventory.reset();
        rig.server.pending().first()->respond(FakeResponse::json(fourItems()));
        VM_AWAIT(refreshing);
        QVERIFY(!refreshing->error);
    }
};

// No widget is made here, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(InventoryControllerTest)
#include "inventory_controller_test.moc"
