/*
 * Drives the stock controller through the real API client against a fake platform, and checks the
 * state it shows: the list, settings, errors, busy and loading. Before each test the rig, the API
 * and good answers for the three requests of a refresh are set up. Tests then change an answer, or
 * hold a request open to choose the order in which answers arrive. Much of the code is about that
 * order: older loads landing after newer ones, writes that overlap, and a controller disposed or
 * destroyed while it waits. Failures are expected in the controller's state, not as failed tasks.
 */
#include "tests/support/api_call_table.h"
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "velmora_restaurant/stock/state/stock_controller.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// Routes are given without a leading slash, while the paths in the request log have one; hence the
// "/" wherever requests are counted.
const QString stockBase = QStringLiteral("organizations/o/stock/");

// The amount of rice marks which answer the controller took: a test gives each answer its own
// number and reads it back from the list.
QJsonObject materialsAnswer(qint64 riceOnHand, bool canManage = true)
{
    // The barcode is what findsABarcodeInTheListFirst looks up without a request.
    const QJsonObject rice{{"id", "rice"}, {"name", "Riz"}, {"unit", "g"}, {"onHand", riceOnHand}, {"barcode", "613"}};
    return {{"items", QJsonArray{rice}},
            {"summary", QJsonObject{{"low", 0}, {"out", 0}}},
            {"canManage", canManage},
            {"canOps", true},
            {"canCost", true}};
}

} // namespace

// The controller against the fake platform, through the real client.
class StockControllerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlatformRig> m_rig;
    // Built on the rig's client and declared after the rig, so it would also be destroyed first.
    // Controllers are handed a reference to it and have to go before it does.
    std::unique_ptr<StockApi> m_api;

    FakePlatform& server() { return m_rig->server; }

    // With a period of one hour no timed poll falls within a test, so the requests seen come from
    // what the test itself does. The polling test makes its own controllers with a short period.
    std::unique_ptr<StockController> controller()
    {
        return std::make_unique<StockController>(*m_api, QStringLiteral("o"), 1h);
    }

    // The platform's materials with rice at `riceOnHand`, and an empty summary and default settings.
    void answerRefresh(qint64 riceOnHand)
    {
        // These answers replace whatever the routes were set to, a failure or a hold included. A
        // request already held stays held, and the slow-refresh test builds on that.
        server().on("GET", stockBase + "materials", FakeResponse::json(materialsAnswer(riceOnHand)));
        server().on("GET", stockBase + "summary", FakeResponse::json(QJsonObject{}));
        server().on("GET", stockBase + "settings", FakeResponse::json(QJsonObject{{"coverDays", 5}}));
    }

    // Needs a loaded list with at least one material; a test calls it after a refresh that
    // succeeded.
    qint64 riceOnHand(const StockController& stock) const { return stock.list()->items.first().onHand; }

private slots:
    // The order matters: the API takes its client from the rig, and answerRefresh needs the rig's
    // server.
    void init()
    {
        m_rig = std::make_unique<PlatformRig>(ApiClient::Timing{5s, 5s, {10ms, 10ms}});
        m_rig->signIn();
        m_api = std::make_unique<StockApi>(m_rig->client);
        answerRefresh(1000);
    }

    // Undoes init in reverse, so that the API is gone before the client it was built on.
    void cleanup()
    {
        m_api.reset();
        m_rig.reset();
    }

    void loadsAndRefreshes()
    {
        auto stock = controller();
        // Loading is true before any request has been made, so a screen opened on a new controller
        // shows that it waits rather than an empty stock.
        QVERIFY(stock->loading());
        QVERIFY(!stock->list());
        QCOMPARE(stock->settings(), StockSettings{});
        awaited(stock->refresh());
        QVERIFY(!stock->loading());
        QCOMPARE(riceOnHand(*stock), qint64(1000));
        QCOMPARE(stock->settings().coverDays, qint64(5));
        // This right comes with the materials answer, not with the settings.
        QVERIFY(stock->canCost());
    }

    // Before anything loaded a refused refresh shows; a later good one clears it.
    void aFirstRefusalShowsUntilALoadSucceeds()
    {
        // The task of the refresh ends normally; the refusal is read from error(), and loading
        // must end although there is still no list.
        server().on("GET", stockBase + "materials", FakeResponse::error(403, "FORBIDDEN"));
        auto stock = controller();
        awaited(stock->refresh());
        QVERIFY(!stock->loading());
        QVERIFY(!stock->list());
        QCOMPARE(stock->error(), StockError::forbidden);

        answerRefresh(1000);
        awaited(stock->refresh());
        QCOMPARE(stock->error(), StockError::none);
        QVERIFY(stock->list());
    }

    // Once loaded, a refresh that fails in any one of its three requests changes nothing.
    void aFailedRefreshKeepsWhatWasShown_data()
    {
        // Each row names the last part of one route, which the test joins to stockBase.
        QTest::addColumn<QString>("failing");
        QTest::newRow("materials") << "materials";
        QTest::newRow("summary") << "summary";
        QTest::newRow("settings") << "settings";
    }

    void aFailedRefreshKeepsWhatWasShown()
    {
        QFETCH(QString, failing);
        auto stock = controller();
        awaited(stock->refresh());
        // The second round differs from the first, 2000 against 1000 and a low of 3 against 0, so
        // a part that slipped through would show.
        answerRefresh(2000);
        server().on("GET", stockBase + "summary", FakeResponse::json(QJsonObject{{"low", 3}}));
        // Set last, because it has to replace the good answer just given for the same route. The
        // connection breaks off here, so no status arrives at all.
        server().on("GET", stockBase + failing, FakeResponse::closeMidway());
        awaited(stock->refresh());
        // The refresh is taken whole or not at all. In the settings row the materials arrive in
        // good order with 2000, and the list must still say 1000.
        QCOMPARE(riceOnHand(*stock), qint64(1000));
        QCOMPARE(stock->overview().low, qint64(0));
        QCOMPARE(stock->settings().coverDays, qint64(5));
        // With a list already on show, a failed refresh stays quiet, unlike the first refusal
        // above.
        QCOMPARE(stock->error(), StockError::none);
    }

    // An answer that cannot be read ends the loading, and says "Something went wrong" rather than
    // spinning on.
    void anUnreadableAnswerEndsLoadingAndBusy()
    {
        // An array where an object is expected: the request succeeds and the reading fails.
        server().on("GET", stockBase + "materials", FakeResponse::json(QJsonArray{}));
        auto stock = controller();
        QSignalSpy changes(stock.get(), &StockController::changed);
        const auto refreshed = awaited(stock->refresh());
        // The misread answer must not escape as a failed task; it becomes the generic error in the
        // controller's state.
        QVERIFY(!refreshed->failed());
        QVERIFY(!stock->loading());
        QCOMPARE(stock->error(), StockError::generic);
        QVERIFY(!changes.isEmpty());

        // The summary is a text here. A write whose answer cannot be read gives an empty result,
        // and busy has to end on that path too.
        server().on("POST", stockBase + "import/commit", FakeResponse::json(QJsonObject{{"summary", "3 rows"}}));
        const auto imported = awaited(stock->importCommit(StockKind::raw, {}));
        QVERIFY(!imported->failed());
        QCOMPARE(*imported->value, std::nullopt);
        QVERIFY(!stock->busy());
        QCOMPARE(stock->error(), StockError::generic);
    }

    void aRefusedWriteDoesNotReload()
    {
        auto stock = controller();
        awaited(stock->refresh());
        // The waste asks for 5000 with 1000 in stock. The platform's 409 with this code becomes
        // the invalid error.
        server().on("POST", stockBase + "materials/{id}/waste", FakeResponse::error(409, "QTY_ABOVE_STOCK"));
        // Drops the first refresh from the log, so the count below sees just what the refused
        // write set off.
        server().clearLog();
        const auto wasted = awaited(stock->waste("rice", 5000, "EXPIRED", std::nullopt));
        QCOMPARE(*wasted->value, false);
        QCOMPARE(stock->error(), StockError::invalid);
        QVERIFY(!stock->busy());
        // A refused write changed nothing on the platform, so there is nothing to read again.
        QCOMPARE(server().count("GET", "/organizations/o/stock/materials"), 0);
    }

    void aWriteReloadsWhatItTouches()
    {
        auto stock = controller();
        awaited(stock->refresh());
        // Besides the three refresh routes, the sections that go with a recipe need answers of
        // their own, since they are asked for after the write.
        server().on("PUT", stockBase + "recipes/{id}", FakeResponse::json(QJsonObject{}));
        server().on("GET", stockBase + "recipes", FakeResponse::json(QJsonObject{{"items", QJsonArray{}}}));
        server().on("GET", stockBase + "rules", FakeResponse::json(QJsonObject{{"items", QJsonArray{}}}));
        server().on("GET", stockBase + "combos", FakeResponse::json(QJsonObject{{"items", QJsonArray{}}}));
        server().clearLog();
        QSignalSpy changes(stock.get(), &StockController::changed);
        const auto saved = awaited(stock->saveRecipe("i1", {}));
        QCOMPARE(*saved->value, true);
        QStringList paths;
        // Keeps the path from its fifth piece on: "/organizations/o/stock/recipes/i1" starts with
        // an empty piece, so index 4 is "recipes" and the rest is "recipes/i1".
        for (const RecordedRequest& request : server().requests())
            paths.append(request.method + ' ' + request.path.section('/', 4));
        // The three refresh requests go out together, in any order.
        std::sort(paths.begin() + 1, paths.begin() + 4);
        // Just the entries at 1, 2 and 3 were sorted. The write must stay first, and the recipes,
        // rules and combos must follow the refresh in this very order.
        QCOMPARE(paths, (QStringList{"PUT recipes/i1", "GET materials", "GET settings", "GET summary", "GET recipes",
                                     "GET rules", "GET combos"}));
        QVERIFY(!stock->busy());
        // An empty list that was loaded is not the same as one not loaded yet, which would be an
        // empty optional.
        QCOMPARE(stock->recipes(), std::optional<QList<RecipeItem>>(QList<RecipeItem>{}));
        QVERIFY(changes.size() >= 2);
    }

    // The platform took the change: a reload that fails does not make it look refused.
    void aWriteThatWasTakenSucceedsWhateverItsReload()
    {
        auto stock = controller();
        awaited(stock->refresh());
        server().on("POST", stockBase + "materials", FakeResponse::json(QJsonObject{}));
        // The write goes to the same path as the list, but answers are set by method as well, so
        // the POST is taken and the GET behind it is refused.
        server().on("GET", stockBase + "materials", FakeResponse::error(503, "UNAVAILABLE"));
        const auto created = awaited(stock->createMaterial({{"name", "Sel"}}));
        QCOMPARE(*created->value, true);
        QCOMPARE(stock->error(), StockError::none);

        // This time the reload arrives and cannot be read. That path too must leave the write a
        // success and end busy.
        server().on("GET", stockBase + "materials", FakeResponse::json(QJsonArray{}));
        const auto again = awaited(stock->createMaterial({{"name", "Poivre"}}));
        QCOMPARE(*again->value, true);
        QVERIFY(!stock->busy());
    }

    // A slow poll begun before a write lands after the write's reload: it is older, and is dropped.
    void aSlowRefreshBegunBeforeAWriteChangesNothing()
    {
        auto stock = controller();
        awaited(stock->refresh());
        server().holdAll("GET", stockBase + "materials");
        // Begun but not awaited, so the test can go on while the materials request hangs.
        const auto slow = start(stock->refresh());
        // The request must have reached the server before the route gets a new answer; otherwise
        // it would be answered with the new amount and nothing would be slow.
        QTRY_COMPARE(server().pending().size(), 1);

        // The stock after the write: 1000 less the 250 thrown away. The reload gets this answer
        // while the older request is still held.
        answerRefresh(750);
        server().on("POST", stockBase + "materials/{id}/waste", FakeResponse::json(QJsonObject{}));
        const auto wasted = awaited(stock->waste("rice", 250, "EXPIRED", std::nullopt));
        QCOMPARE(*wasted->value, true);
        QCOMPARE(riceOnHand(*stock), qint64(750));

        // The old request now brings the amount from before the write. Applying answers in the
        // order they land would put the list back to 1000.
        server().pending().first()->respond(FakeResponse::json(materialsAnswer(1000)));
        VM_AWAIT(slow);
        QCOMPARE(riceOnHand(*stock), qint64(750));
    }

    // The same for a section: an older load of the purchases does not undo the write's reload.
    void aSlowSectionLoadBegunBeforeAWriteChangesNothing()
    {
        auto stock = controller();
        awaited(stock->refresh());
        const QJsonObject noItems{{"items", QJsonArray{}}};
        // Loading the purchases also asks for the payables and the suppliers. Two are answered at
        // once and the suppliers are held, so exactly one request is pending.
        server().on("GET", stockBase + "purchases", FakeResponse::json(noItems));
        server().on("GET", stockBase + "payables", FakeResponse::json(QJsonObject{}));
        server().holdAll("GET", stockBase + "suppliers");
        const auto slow = start(stock->loadPurchases());
        QTRY_COMPARE(server().pending().size(), 1);

        server().on(
            "GET", stockBase + "suppliers",
            FakeResponse::json(QJsonObject{{"items", QJsonArray{QJsonObject{{"id", "s1"}, {"name", "Moulin"}}}}}));
        server().on("POST", stockBase + "suppliers", FakeResponse::json(QJsonObject{}));
        // The reload behind this write finds the new supplier, and the list goes to one entry.
        QCOMPARE(*awaited(stock->createSupplier("Moulin", std::nullopt, std::nullopt))->value, true);
        QCOMPARE(stock->suppliers().size(), 1);

        // The held answer still says there are no suppliers. Were it applied, the supplier just
        // created would vanish from the screen.
        server().pending().first()->respond(FakeResponse::json(noItems));
        VM_AWAIT(slow);
        QCOMPARE(stock->suppliers().size(), 1);
    }

    // The report keeps its own outcome: a late answer of a period asked for before the latest says
    // nothing, and the costs coming after the report's failure do not hide it, though they clear
    // the shared error.
    void theReportKeepsItsOwnOutcome()
    {
        auto stock = controller();
        awaited(stock->refresh());
        const auto report = [](const char* from) {
            return FakeResponse::json(QJsonObject{{"from", from}, {"to", "2025-03-01"}});
        };
        server().holdAll("GET", stockBase + "reports");
        // The longer period is asked for first and the shorter one last, so the week is the one
        // that counts from here on.
        const auto month = start(stock->loadReport("2025-01-31", "2025-03-01"));
        const auto week = start(stock->loadReport("2025-02-23", "2025-03-01"));
        // Already true before any request has reached the server.
        QVERIFY(stock->reportStatus().loading);
        QTRY_COMPARE(server().pending().size(), 2);
        // Finds a held request by its "from" date, since the two may reach the server in either
        // order and an index would not say which is which.
        const auto asked = [this](const char* from) {
            for (const auto& reply : server().pending()) {
                if (reply->request().query.queryItemValue("from") == from)
                    return reply;
            }
            return std::shared_ptr<PendingReply>();
        };
        // The latest request is answered first, and its period becomes the one shown.
        asked("2025-02-23")->respond(report("2025-02-23"));
        VM_AWAIT(week);
        const StockController::ReportStatus shown{"2025-02-23", "2025-03-01", false, StockError::none};
        QCOMPARE(stock->reportStatus(), shown);
        // The older request fails late. Neither its error nor its period may touch the status,
        // which has to equal the one before.
        asked("2025-01-31")->respond(FakeResponse::error(500, "BOOM"));
        VM_AWAIT(month);
        QCOMPARE(stock->reportStatus(), shown);
        QCOMPARE(stock->report()->from, "2025-02-23");

        // New report requests are refused at once, while the costs are held until the report's
        // failure has been seen.
        server().on("GET", stockBase + "reports", FakeResponse::error(403, "FORBIDDEN"));
        server().holdAll("GET", stockBase + "costs");
        const auto failing = start(stock->loadReport("2025-01-31", "2025-03-01"));
        const auto costs = start(stock->loadCosts());
        VM_AWAIT(failing);
        QCOMPARE(stock->error(), StockError::forbidden);
        std::shared_ptr<PendingReply> held;
        // The costs request may not have arrived yet, so the search is repeated until an open one
        // is found.
        QTRY_VERIFY([&] {
            for (const auto& reply : server().pending()) {
                if (reply->isOpen() && reply->request().path.endsWith("costs"))
                    held = reply;
            }
            return held != nullptr;
        }());
        held->respond(FakeResponse::json(QJsonObject{}));
        VM_AWAIT(costs);
        // The costs succeeded and cleared the shared error. The report's refusal lives on in its
        // own status, checked next.
        QCOMPARE(stock->error(), StockError::none);
        // The period stays that of the report still on show, the week from 2025-02-23, and not the
        // refused one from 2025-01-31. The error alone changes.
        const StockController::ReportStatus failed{"2025-02-23", "2025-03-01", false, StockError::forbidden};
        QCOMPARE(stock->reportStatus(), failed);
        QCOMPARE(stock->report()->from, "2025-02-23");
    }

    // Busy holds while any write runs: the first to end does not re-enable Save for the other.
    void busyHoldsWhileAnyWriteRuns()
    {
        auto stock = controller();
        awaited(stock->refresh());
        server().holdAll("PUT", stockBase + "settings");
        server().on("POST", stockBase + "materials", FakeResponse::json(QJsonObject{}));
        // The first write hangs on the held route and keeps the controller busy while a second one
        // runs from start to end.
        const auto slowWrite = start(stock->saveSettings(true, "AVG", 3, 1));
        QTRY_COMPARE(server().pending().size(), 1);
        QVERIFY(stock->busy());
        QCOMPARE(*awaited(stock->createMaterial({{"name", "Sel"}}))->value, true);
        // A single flag would have been cleared when the second write ended. Busy has to last
        // until no write is left.
        QVERIFY(stock->busy());

        server().pending().first()->respond(FakeResponse::json(QJsonObject{}));
        VM_AWAIT(slowWrite);
        QCOMPARE(*slowWrite->value, true);
        QVERIFY(!stock->busy());
    }

    void findsABarcodeInTheListFirst()
    {
        auto stock = controller();
        awaited(stock->refresh());
        server().on("GET", stockBase + "materials/barcode/{code}", FakeResponse::error(404, "NOT_FOUND"));
        server().clearLog();
        QCOMPARE((*awaited(stock->findByBarcode("613"))->value)->id, QStringLiteral("rice"));
        // The code 613 is in the loaded list, so it is answered from there without a request.
        QCOMPARE(server().requests().size(), 0);

        const auto unknown = awaited(stock->findByBarcode("614"));
        // The list does not have 614, so the platform is asked once. Its 404 is an answer, so no
        // error is set.
        QCOMPARE(*unknown->value, std::nullopt);
        QCOMPARE(stock->error(), StockError::none);
        QCOMPARE(server().requests().size(), 1);

        server().on("GET", stockBase + "materials/barcode/{code}", FakeResponse::closeMidway());
        QCOMPARE(*awaited(stock->findByBarcode("615"))->value, std::nullopt);
        // The result is as empty as for an unknown code; the error is what tells a broken
        // connection from a missing material.
        QCOMPARE(stock->error(), StockError::network);
    }

    void loadsThatGiveTheirResult()
    {
        auto stock = controller();
        const QJsonObject group{{"supplierName", "Moulins"},
                                {"lines", QJsonArray{QJsonObject{{"materialId", "flour"}}}}};
        // No refresh comes first: these loads work on a controller that has no list yet.
        server().on("GET", stockBase + "reorder",
                    FakeResponse::json(QJsonObject{{"coverDays", 3}, {"groups", QJsonArray{group}}}));
        QCOMPARE((*awaited(stock->loadReorder())->value)->coverDays, qint64(3));
        // The plan handed back leaves the controller's own whole.
        QVERIFY(stock->reorder());
        // Checks the lines inside the groups as well, since a plan moved out to the caller would
        // leave the optional set but its lists empty.
        QCOMPARE(stock->reorder()->groups.size(), 1);
        QCOMPARE(stock->reorder()->groups.first().lines.size(), 1);
        server().on("GET", stockBase + "reorder", FakeResponse::error(500, "BOOM"));
        QCOMPARE(*awaited(stock->loadReorder())->value, std::nullopt);
        // Unlike a failed refresh, a failed load of the reorder plan drops the earlier one.
        QVERIFY(!stock->reorder());
        QCOMPARE(stock->error(), StockError::generic);

        server().on("GET", stockBase + "materials/{id}/movements", FakeResponse::error(404, "NOT_FOUND"));
        // A failed load of movements gives an empty list, so the error alone tells it from a
        // material without movements. Here a 404 is shown as forbidden, whereas for a barcode it
        // is no error.
        QVERIFY(awaited(stock->loadMovements("m"))->value->isEmpty());
        QCOMPARE(stock->error(), StockError::forbidden);

        server().on("GET", stockBase + "legacy", FakeResponse::error(403, "FORBIDDEN"));
        awaited(stock->loadLegacy());
        QVERIFY(!stock->legacy().hasPending());
        QCOMPARE(stock->error(), StockError::forbidden);
    }

    // Disposed mid-request, or destroyed: the answer lands without notifying or touching freed memory.
    void disposalMidRequest()
    {
        auto stock = controller();
        server().holdAll("GET", stockBase + "materials");
        // The first request goes out at once; the period is an hour, so it cannot come from a
        // tick.
        stock->start();
        QTRY_COMPARE(server().pending().size(), 1);
        // Set up after the start, so signals from the start itself are not counted.
        QSignalSpy changes(stock.get(), &StockController::changed);
        stock->dispose();
        server().pending().first()->respond(FakeResponse::json(materialsAnswer(1000)));
        // The late answer is still stored in the disposed controller, which shows that it was
        // handled. What must not happen is the signal.
        QTRY_VERIFY(stock->list().has_value());
        QVERIFY(changes.isEmpty());

        auto gone = controller();
        const auto refresh = start(gone->refresh());
        QTRY_COMPARE(server().pending().size(), 1);
        // Destroys the controller while its refresh is suspended. The answer that follows wakes a
        // task whose owner is gone, and it still has to end without failing.
        gone.reset();
        server().pending().first()->respond(FakeResponse::json(materialsAnswer(1000)));
        VM_AWAIT(refresh);
        QVERIFY(!refresh->failed());

        // Destroyed while a taken stocktake reloads the materials: the history is not asked for.
        answerRefresh(1000);
        auto counting = controller();
        awaited(counting->refresh());
        server().on("POST", stockBase + "counts", FakeResponse::json(QJsonObject{}));
        // Held after the first refresh and before the stocktake, so what hangs is the reload that
        // follows the write.
        server().holdAll("GET", stockBase + "materials");
        const auto write = start(counting->count({CountLine{"rice", 900}}));
        // The reload is asked for. Two requests for the materials may be held by then, the second a
        // moment after the first: the test waits for the first rather than for a count.
        QTRY_VERIFY(!server().pending().isEmpty());
        counting.reset();
        server().pending().first()->respond(FakeResponse::json(materialsAnswer(1000)));
        VM_AWAIT(write);
        QVERIFY(!write->failed());
        // Only a GET counts here: the stocktake itself was a POST to this same path.
        QCOMPARE(server().count("GET", "/" + stockBase + "counts"), 0);
    }

    void pollsEveryInterval()
    {
        StockController stock(*m_api, QStringLiteral("o"), 50ms);
        stock.start();
        // Three requests mean the one from the start and at least two ticks after it.
        QTRY_VERIFY(server().count("GET", "/organizations/o/stock/materials") >= 3);
        stock.dispose();
        // A poll sent just before the disposal may still be on its way: a request sent now lands
        // after it.
        server().on("GET", "ping", FakeResponse::json(QJsonObject{}));
        // Works as a barrier: once the ping is answered, a poll sent earlier has been logged too
        // and the count can be taken.
        auto ping = start(m_rig->client.getJson("ping"));
        VM_AWAIT(ping);
        const int polls = server().count("GET", "/organizations/o/stock/materials");
        // A controller of the same period ticks twice beside it: the disposed one would have too.
        StockController witness(*m_api, QStringLiteral("w"), 50ms);
        witness.start();
        QTRY_VERIFY(server().count("GET", "/organizations/w/stock/materials") >= 3);
        // The count must be exactly what it was after the ping; one more would mean the timer
        // outlived the disposal.
        QCOMPARE(server().count("GET", "/organizations/o/stock/materials"), polls);
    }
};

// An application object without a GUI is enough, as timers and network replies need just its event
// loop.
QTEST_GUILESS_MAIN(StockControllerTest)
#include "stock_controller_test.moc"
