/*
 * Tests the shop controller over an in-process platform: real requests go out through the API
 * client, and the fake server records them and answers from routes each test sets. A test that
 * needs the controller builds its own Rig, usually loads a first state with startLoaded(), then
 * swaps routes or holds answers and drives one action through run(). Because routes are looked up
 * while a test runs, a changed answer is set after the first load and before the call it is meant
 * for. The checks then compare what was sent, how many reads went out, and what the controller
 * kept. Data-driven tests carry the call itself in the table as an Action, so one body serves many
 * operations.
 */
#include "tests/support/async_test.h"
#include "tests/support/loop_second.h"
#include "tests/support/platform_rig.h"
#include "tests/support/settle.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/shop/data/shop_api.h"
#include "velmora_restaurant/shop/state/shop_controller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

// QTest identifies the type of a data column by its meta type, and failuresMapToTheShopError has a
// column of this one.
Q_DECLARE_METATYPE(velmora::ShopError)

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// The braces are a placeholder: the route matches whichever restaurant is asked for, and stateOf
// reads the matched value back as the "id" parameter.
const QString kOperations = QStringLiteral("/organizations/{id}/operations");
const QString kToday = QStringLiteral("/organizations/{id}/today");

using Action = std::function<QCoro::Task<bool>(ShopController&)>;

// Keeps failing reads quick: two retry delays of 5 ms add only 10 ms of waiting. The 2 s request
// timeout stays under the 5 s and 8 s waits in Rig, so a lone unanswered request ends before the
// test gives up on it. It also means a held answer should be given well within 2 s.
ApiClient::Timing fastTiming()
{
    ApiClient::Timing timing;
    timing.requestTimeout = 2s;
    timing.readRetryDelays = {5ms, 5ms};
    return timing;
}

// The state the fake platform answers: the restaurant's id as its closing time, so a test can
// tell whose answer was stored.
FakeResponse stateOf(const RecordedRequest& request)
{
    // Receiving is true here on purpose: tests answer false later and can tell from the flag alone
    // whether that later answer was stored.
    return FakeResponse::json(QJsonObject{{"acceptingOrders", true}, {"openUntil", request.params.value("id")}});
}

// Malformed text gives a null document and so an empty object, without any error. A typing slip in
// a table row therefore shows up as a comparison with {}.
QJsonObject parse(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// A signed-in client against the fake platform, which answers the state and today's figures, and
// the controller with a poll interval each test chooses.
struct Rig : PlatformRig
{
    // Declared before the controller that is built on it, so it is destroyed after it.
    ShopApi api{client};
    // A pointer because the controller is made last, in the constructor's body, when the sign-in
    // and both routes are already in place.
    std::unique_ptr<ShopController> shop;

    // The default of one hour keeps timed refreshes out of a test, which is what lets the tests
    // compare read counts exactly. Tests about polling pass a few tens of milliseconds instead.
    explicit Rig(std::chrono::milliseconds interval = 1h) : PlatformRig(fastTiming())
    {
        signIn();
        server.on("GET", kOperations, stateOf);
        server.on("GET", kToday, FakeResponse::json(QJsonObject{{"salesMinor", 1250000}, {"ordersCount", 9}}));
        shop = std::make_unique<ShopController>(api, interval);
    }

    // Counts by the actual path and not by the route, so reads for another restaurant do not mix
    // in. The first load accounts for one.
    int stateReads(const QString& id = "r-1") const
    {
        return server.count("GET", "/organizations/" + id + "/operations");
    }

    // Starts and waits for the first refresh to land.
    void startLoaded()
    {
        shop->start("r-1");
        // Both conditions matter: a stored state shows that an answer arrived, and refreshing()
        // being false shows that nothing of this refresh can still disturb the counts or spies a
        // test sets up next.
        QTRY_VERIFY_WITH_TIMEOUT(shop->state().has_value() && !shop->refreshing(), 5000);
    }

    // Runs one action to its end while the event loop turns. The three results stay apart: true or
    // false is the action's own answer, and nullopt means it threw or was not done after 8 s.
    // Comparing with false therefore proves a proper refusal, not a hang or an escaped exception.
    std::optional<bool> run(const Action& action)
    {
        auto outcome = start(action(*shop));
        if (!QTest::qWaitFor([&] { return outcome->done; }, 8000) || outcome->error)
            return std::nullopt;
        return *outcome->value;
    }
};

} // namespace

// QTest runs each private slot as a test; a slot whose name ends in _data fills the table for the
// slot of the same name without that ending.
class ShopControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void pollsStateAndTodayTogether()
    {
        // An interval under a second is not moved to a second's edge, so three polls pass quickly.
        Rig rig(80ms);
        QSignalSpy changed(rig.shop.get(), &ShopController::changed);
        QVERIFY(!rig.shop->state() && !rig.shop->today());
        rig.shop->start("r-1");
        QTRY_VERIFY(rig.shop->state().has_value());
        QCOMPARE(rig.shop->state()->openUntil, QStringLiteral("r-1"));
        // Only the state was waited for, so reading today's figures at once also checks that both
        // halves become visible together. If the state were published first, this would
        // dereference an empty value.
        QCOMPARE(rig.shop->today()->salesMinor, 1250000);
        QCOMPARE(rig.shop->today()->ordersCount, 9);
        // At least one, not exactly one: with an 80 ms interval another refresh may have ended
        // already.
        QVERIFY(changed.count() >= 1);
        // The timer keeps polling both.
        QTRY_VERIFY_WITH_TIMEOUT(rig.stateReads() >= 3, 8000);
        QTRY_VERIFY(rig.server.count("GET", "/organizations/r-1/today") >= 3);
        const RecordedRequest read = rig.server.requests("GET", "/organizations/r-1/operations").first();
        QCOMPARE(read.header("authorization"), QByteArray("Bearer access-1"));
    }

    // Timed refreshes land on a second of the event loop's clock, with the home's other periodic
    // work, from wherever in the second they were armed; a wait under a second is kept as it is.
    void refreshesLandOnTheSecond_data()
    {
        QTest::addColumn<int>("intervalMs");
        QTest::newRow("poll interval") << 30000;
        QTest::newRow("short wait") << 80;
    }

    void refreshesLandOnTheSecond()
    {
        QFETCH(int, intervalMs);
        Rig rig(std::chrono::milliseconds{intervalMs});
        // The delay is asked for directly, without starting the controller, so the 30 s row costs
        // no waiting.
        const qint64 delay = rig.shop->nextRefreshDelay().count();
        QVERIFY2(waitsForTheSecond(delay, intervalMs), qPrintable(QString::number(delay)));
    }

    void startTwiceWithTheSameIdRefreshesOnce()
    {
        Rig rig;
        rig.startLoaded();
        // With the one-hour interval, a second read could come only from this second call.
        rig.shop->start("r-1");
        // Checks that no second read goes out: nothing is under way once the events have run.
        QVERIFY(waitUntilIdle(rig.client));
        QCOMPARE(rig.stateReads(), 1);
    }

    void idsArePathSegments()
    {
        Rig rig;
        // Unencoded, "?" would end the path and "#" cut the request short.
        rig.shop->start("rest 7?x#y");
        QTRY_VERIFY(rig.shop->state().has_value());
        // The fake platform returns the id it decoded from the path as the closing time, so
        // equality here shows that the space, "?" and "#" survived the whole way there and back.
        QCOMPARE(rig.shop->state()->openUntil, QStringLiteral("rest 7?x#y"));
        QCOMPARE(rig.server.count("GET", "/organizations/rest 7?x#y/today"), 1);
    }

    void aFailedHalfKeepsBothValues()
    {
        Rig rig;
        rig.startLoaded();
        const ShopState before = *rig.shop->state();
        // This half succeeds, and with a value that differs from the stored one. Only the figures
        // fail, so the unchanged state below shows that a good half is dropped when the other is
        // missing.
        rig.server.on("GET", kOperations, FakeResponse::json(QJsonObject{{"acceptingOrders", false}}));
        rig.server.on("GET", kToday, FakeResponse::error(500, "BOOM"));
        // Created after the first load, so it counts the signals of this refresh alone.
        QSignalSpy changed(rig.shop.get(), &ShopController::changed);
        auto refreshing = start(rig.shop->refresh());
        VM_AWAIT(refreshing);
        // A failed refresh ends normally; the failure does not reach the caller as an exception.
        QVERIFY(!refreshing->error);
        QCOMPARE(*rig.shop->state(), before);
        QCOMPARE(rig.shop->today()->salesMinor, 1250000);
        QCOMPARE(changed.count(), 1); // a refresh always tells it ended
        QVERIFY(!rig.shop->refreshing());
    }

    // Each row gives a call and the exact request it must produce. Bodies are compared whole, so
    // an extra or missing key fails just like a wrong value.
    void eachOperationSendsItsRequest_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        const QString ops = "/organizations/r-1/operations/";
        QTest::newRow("close") << Action([](ShopController& s) { return s.setAccepting(false); }) << QByteArray("PUT")
                               << ops + "accepting" << parse(R"({"acceptingOrders":false})");
        // The first argument is the added preparation time and the second how long the mode lasts:
        // setRush(15, 240) becomes extraMinutes 15 and minutes 240.
        QTest::newRow("busy mode") << Action([](ShopController& s) { return s.setRush(15, 240); }) << QByteArray("PUT")
                                   << ops + "rush" << parse(R"({"extraMinutes":15,"minutes":240})");
        // Zero extra minutes turns the mode off, and the default duration of 120 is still sent
        // with it.
        QTest::newRow("busy mode off, default duration")
            << Action([](ShopController& s) { return s.setRush(0); }) << QByteArray("PUT") << ops + "rush"
            << parse(R"({"extraMinutes":0,"minutes":120})");
        QTest::newRow("pause") << Action([](ShopController& s) { return s.pause(30, PauseReason::noStock); })
                               << QByteArray("POST") << ops + "pause" << parse(R"({"minutes":30,"reason":"NO_STOCK"})");
        QTest::newRow("resume") << Action([](ShopController& s) { return s.resume(); }) << QByteArray("POST")
                                << ops + "resume" << QJsonObject{};
        QTest::newRow("hours") << Action([](ShopController& s) {
            return s.saveHours(WeeklyHours::fromWindows(
                QJsonArray{parse(R"({"daily":{"from":"10:00","to":"22:00"},"weekdays":[5]})")}));
        }) << QByteArray("PUT") << ops + "hours"
                               << parse(R"({"openingHours":[{"daily":{"from":"10:00","to":"22:00"},"weekdays":[5]}]})");
        // An empty reason is left out of the entry altogether, as in the first closure, while a
        // filled one is sent as written. A one-day closure has the same date at both ends.
        QTest::newRow("closures") << Action([](ShopController& s) {
            return s.saveClosures({Closure{"2026-12-24", "2026-12-25", QString()},
                                   Closure{"2027-01-01", "2027-01-01", QStringLiteral("Nouvel an")}});
        }) << QByteArray("PUT") << ops + "closures"
                                  << parse(R"({"closures":[{"from":"2026-12-24","to":"2026-12-25"},
                                      {"from":"2027-01-01","to":"2027-01-01","reason":"Nouvel an"}]})");
        // Unlike a closure's reason, a limit that is not set is sent as an explicit null: the
        // nullopt in second place becomes maxOrderMinor null, and the 3 after it maxActiveOrders.
        QTest::newRow("auto-accept")
            << Action([](ShopController& s) {
                   return s.saveAutoAccept(AutoAccept{true, std::nullopt, 3, 15, {"TABLE"}});
               })
            << QByteArray("PUT") << ops + "auto-accept"
            << parse(R"({"enabled":true,"maxOrderMinor":null,"maxActiveOrders":3,"prepMinutes":15,"types":["TABLE"]})");
        // The argument order differs from the body's: after the categories come the delivery time,
        // here unset and sent as null, then the minimum order of 80000, then the 25 minutes of
        // preparation.
        QTest::newRow("settings")
            << Action([](ShopController& s) {
                   return s.saveSettings({"Pizza", "Grillades"}, std::nullopt, 80000, 25);
               })
            << QByteArray("PUT") << ops + "settings"
            << parse(
                   R"({"prepMinutes":25,"deliveryMinutes":null,"minOrderMinor":80000,"categories":["Pizza","Grillades"]})");
    }

    void eachOperationSendsItsRequest()
    {
        QFETCH(Action, action);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        Rig rig;
        rig.startLoaded();
        // One route answers whichever operation the row calls, with the same state for all of
        // them, because here it is the request that is under test.
        rig.server.on(
            method, "/organizations/{id}/operations/{op}",
            FakeResponse::json(QJsonObject{{"acceptingOrders", false}, {"rush", QJsonObject{{"extraMinutes", 10}}}}));
        QSignalSpy changed(rig.shop.get(), &ShopController::changed);
        QCOMPARE(rig.run(action), true);
        const QList<RecordedRequest> sent = rig.server.requests(method, path);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().object(), body);
        QCOMPARE(sent.first().header("authorization"), QByteArray("Bearer access-1"));
        // The answer is the new state, then a refresh follows it.
        QCOMPARE(changed.count(), 2);
        QVERIFY(!rig.shop->busy());
        QCOMPARE(rig.shop->lastError(), ShopError::none);
        // One read from the first load and one from the refresh after the action. The action
        // finishes without waiting for that refresh, so the second read has to be waited for.
        QTRY_COMPARE(rig.stateReads(), 2);
        QTRY_VERIFY(!rig.shop->refreshing());
    }

    // The pages copied their values when drawn; meanwhile another device changed the shop. Each
    // save reads the state again just before it writes and keeps what the user did not touch.
    void editsKeepChangesMadeElsewhere_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QJsonObject>("current");
        QTest::addColumn<QJsonObject>("body");
        // Two entries are equal on purpose, with a different one between them, so the rows can
        // tell removing one entry from removing every match.
        const QJsonObject holidays = parse(R"({"closures":[{"from":"2027-01-01","to":"2027-01-01"},
            {"from":"2027-03-20","to":"2027-03-22","reason":"Aïd"},{"from":"2027-01-01","to":"2027-01-01"}]})");
        // The new closure goes to the end of the list just read; the equal entries already there
        // are neither merged nor reordered.
        QTest::newRow("a closure added elsewhere survives adding another") << Action([](ShopController& s) {
            return s.addClosure(Closure{"2027-02-01", "2027-02-03", "Travaux"});
        }) << "closures" << holidays << parse(R"({"closures":[{"from":"2027-01-01","to":"2027-01-01"},
                   {"from":"2027-03-20","to":"2027-03-22","reason":"Aïd"},{"from":"2027-01-01","to":"2027-01-01"},
                   {"from":"2027-02-01","to":"2027-02-03","reason":"Travaux"}]})");
        // The first match goes: from New Year, Aïd, New Year, what remains is Aïd, New Year.
        QTest::newRow("a deletion removes one entry of equal values") << Action([](ShopController& s) {
            return s.deleteClosure(Closure{"2027-01-01", "2027-01-01", {}});
        }) << "closures" << holidays << parse(R"({"closures":[{"from":"2027-03-20","to":"2027-03-22","reason":"Aïd"},
                   {"from":"2027-01-01","to":"2027-01-01"}]})");
        // No match is not an error. The action still succeeds and writes the list back as it was
        // read.
        QTest::newRow("deleting a closure gone elsewhere keeps the rest") << Action([](ShopController& s) {
            return s.deleteClosure(Closure{"2026-12-31", "2026-12-31", {}});
        }) << "closures" << holidays << holidays;
        // Compares drawn with edited day by day. Day 1 went from 10:00 to 11:00, so it keeps the
        // user's 11:00–22:00. Day 0 was not touched and takes the current 08:00–20:00 instead of
        // the drawn 10:00. Day 5, absent from the page, stays. Days with equal hours are grouped
        // again, giving [0,5] and [1].
        QTest::newRow("hours: days left alone take the current ones")
            << Action([](ShopController& s) {
                   const WeeklyHours drawn = WeeklyHours::fromWindows(
                       QJsonArray{parse(R"({"daily":{"from":"10:00","to":"22:00"},"weekdays":[0,1]})")});
                   WeeklyHours edited = drawn;
                   edited.setFirst(1, {"11:00", "22:00"});
                   return s.saveHoursEdits(drawn, edited);
               })
            << "hours" << parse(R"({"openingHours":[{"daily":{"from":"08:00","to":"20:00"},"weekdays":[0,1,5]}]})")
            << parse(R"({"openingHours":[{"daily":{"from":"08:00","to":"20:00"},"weekdays":[0,5]},
                   {"daily":{"from":"11:00","to":"22:00"},"weekdays":[1]}]})");
        // Only the enabled flag differs from what was drawn, so only it comes from the user. The
        // limit of 5000, the 30 minutes and the types come from the state read again. That state
        // nests the rules under "autoAccept", while the request sends them bare.
        QTest::newRow("auto-accept: rules left alone take the current ones")
            << Action([](ShopController& s) {
                   AutoAccept edited;
                   edited.enabled = true;
                   return s.saveAutoAcceptEdits(AutoAccept{}, edited);
               })
            << "auto-accept"
            << parse(R"({"autoAccept":{"enabled":false,"maxOrderMinor":5000,"prepMinutes":30,"types":["TABLE"]}})")
            << parse(
                   R"({"enabled":true,"maxOrderMinor":5000,"maxActiveOrders":null,"prepMinutes":30,"types":["TABLE"]})");
    }
    void editsKeepChangesMadeElsewhere()
    {
        QFETCH(Action, action);
        QFETCH(QString, operation);
        QFETCH(QJsonObject, current);
        QFETCH(QJsonObject, body);
        Rig rig;
        rig.startLoaded();
        // Set after the first load, so the controller still holds the older state. A body built
        // from that held state would not match the expected one.
        rig.server.on("GET", kOperations, FakeResponse::json(current));
        int readsBeforeWrite = 0;
        rig.server.on("PUT", "/organizations/{id}/operations/" + operation, [&](const RecordedRequest&) {
            // Counted at the moment the write arrives. The refresh after the action adds a read of
            // its own, so a count taken later could not show that the second read came before the
            // write.
            readsBeforeWrite = rig.stateReads();
            return FakeResponse::json(current);
        });
        QCOMPARE(rig.run(action), true);
        QCOMPARE(readsBeforeWrite, 2);
        const QList<RecordedRequest> sent = rig.server.requests("PUT", "/organizations/r-1/operations/" + operation);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().object(), body);
    }

    void aFailedRereadWritesNothing()
    {
        Rig rig;
        rig.startLoaded();
        rig.server.on("GET", kOperations, FakeResponse::error(500, "BOOM"));
        // The write would succeed if it were sent, so its absence below comes from the controller
        // stopping at the failed read.
        rig.server.on("PUT", "/organizations/{id}/operations/closures", FakeResponse::json(QJsonObject{}));
        QCOMPARE(rig.run([](ShopController& s) {
            return s.addClosure(Closure{"2027-02-01", "2027-02-01", {}});
        }),
                 false);
        QCOMPARE(rig.server.count("PUT", "/organizations/r-1/operations/closures"), 0);
        QVERIFY(!rig.shop->busy());
        QCOMPARE(rig.shop->lastError(), ShopError::generic);
    }

    void answeredStateIsStored()
    {
        Rig rig;
        rig.startLoaded();
        rig.server.on("POST", "/organizations/{id}/operations/pause",
                      FakeResponse::json(parse(R"({"blockedBy":"PAUSED","pause":{"until":"2026-12-14T12:30:00Z"}})")));
        // The refresh after the action is held, so what shows is the action's answer.
        rig.server.holdAll("GET", kOperations);
        QCOMPARE(rig.run([](ShopController& s) { return s.pause(30, PauseReason::breakTime); }), true);
        QCOMPARE(rig.shop->state()->blockedBy, QStringLiteral("PAUSED"));
        QCOMPARE(rig.shop->state()->pause->until, QDateTime(QDate(2026, 12, 14), QTime(12, 30), Qt::UTC));
    }

    void failuresMapToTheShopError_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<ShopError>("error");
        QTest::newRow("no answer") << FakeResponse::closeMidway() << ShopError::network;
        QTest::newRow("403") << FakeResponse::error(403, "FORBIDDEN") << ShopError::forbidden;
        QTest::newRow("400") << FakeResponse::error(400, "BAD_REQUEST") << ShopError::generic;
        QTest::newRow("404") << FakeResponse::error(404, "NOT_FOUND") << ShopError::generic;
        QTest::newRow("409") << FakeResponse::error(409, "CONFLICT") << ShopError::generic;
        QTest::newRow("500") << FakeResponse::error(500, "INTERNAL") << ShopError::generic;
        // A success status is not enough: a body that cannot be read fails the action.
        QTest::newRow("unreadable answer") << FakeResponse::raw(200, "not json") << ShopError::generic;
        // The minutes come as text instead of a number. The whole answer is refused, not read with
        // that field left at a default.
        QTest::newRow("state of the wrong kind")
            << FakeResponse::json(parse(R"({"prepMinutes":"20"})")) << ShopError::generic;
    }

    void failuresMapToTheShopError()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(ShopError, error);
        Rig rig;
        rig.startLoaded();
        // A copy, so the check after the failure compares with the values from before and not with
        // the live state.
        const ShopState before = *rig.shop->state();
        rig.server.on("PUT", "/organizations/{id}/operations/accepting", answer);
        QCOMPARE(rig.run([](ShopController& s) { return s.setAccepting(false); }), false);
        QCOMPARE(rig.shop->lastError(), error);
        QCOMPARE(*rig.shop->state(), before);
        QVERIFY(!rig.shop->busy());
        // Checks that no refresh follows the failure: nothing is under way once the events have run.
        QVERIFY(waitUntilIdle(rig.client));
        QCOMPARE(rig.stateReads(), 1); // no refresh after a failure
    }

    void mapShopErrorByStatus()
    {
        // Status 0 stands for a request that got no HTTP answer; both codes seen with it count as
        // a network failure.
        QCOMPARE(mapShopError(ApiException(0, "NETWORK")), ShopError::network);
        QCOMPARE(mapShopError(ApiException(0, "REFRESH_UNAVAILABLE")), ShopError::network);
        QCOMPARE(mapShopError(ApiException(403, "FORBIDDEN")), ShopError::forbidden);
        // The plan's refusal is told apart: the screens say so and lead to the plan page.
        QCOMPARE(mapShopError(ApiException(403, "PLAN_FEATURE_LOCKED")), ShopError::planLocked);
        // The code "X" means nothing to the mapping, so these rows show the status alone leading
        // to the generic error, 401 included.
        for (const int status : {400, 401, 404, 409, 500})
            QCOMPARE(mapShopError(ApiException(status, "X")), ShopError::generic);
    }

    void refusedWithoutRestaurantOrWhileBusy()
    {
        Rig rig;
        QSignalSpy changed(rig.shop.get(), &ShopController::changed);
        // No restaurant has been started, so there is no path to send to. The action returns false
        // at once and does not signal a change.
        QCOMPARE(rig.run([](ShopController& s) { return s.resume(); }), false);
        QCOMPARE(changed.count(), 0);

        rig.startLoaded();
        rig.server.holdAll("POST", "/organizations/{id}/operations/resume");
        auto first = start(rig.shop->resume());
        // Waits until the request has reached the server, so the second action really meets one
        // under way.
        QTRY_COMPARE(rig.server.pending().size(), 1);
        QVERIFY(rig.shop->busy());
        // Busy covers the controller as a whole: a different operation is refused too, not queued,
        // which is why no request for it appears below.
        QCOMPARE(rig.run([](ShopController& s) { return s.setRush(10); }), false);
        QCOMPARE(rig.server.count("PUT", "/organizations/r-1/operations/rush"), 0);
        rig.server.pending().first()->respond(FakeResponse::json(QJsonObject{}));
        VM_AWAIT(first);
        QCOMPARE(*first->value, true);
        QVERIFY(!rig.shop->busy());
        QCOMPARE(rig.server.count("POST", "/organizations/r-1/operations/resume"), 1);
    }

    void disposeStopsTicksAndNotifications()
    {
        Rig rig(60ms);
        rig.startLoaded();
        // Holding the reads catches a timed refresh in flight, so dispose() is tested with an
        // answer still to come.
        rig.server.holdAll("GET", kOperations);
        QTRY_VERIFY(!rig.server.pending().isEmpty());
        QSignalSpy changed(rig.shop.get(), &ShopController::changed);
        rig.shop->dispose();
        // These answers say false while the stored state says true, so a late one that was still
        // applied would show in the final check of acceptingOrders.
        for (const auto& held : rig.server.pending())
            held->respond(FakeResponse::json(QJsonObject{{"acceptingOrders", false}}));
        const int reads = rig.stateReads();
        // The disposed controller neither reads nor tells anything more: no timed refresh is due,
        // and the answers still on their way have been handled.
        QCOMPARE(rig.shop->refreshDueInMs(), -1);
        QVERIFY(waitUntilIdle(rig.client));
        QCOMPARE(rig.stateReads(), reads);
        QCOMPARE(changed.count(), 0);
        QVERIFY(rig.shop->state()->acceptingOrders);
        // A refresh asked for by hand after disposal ends at once too, without reading anything.
        auto refreshing = start(rig.shop->refresh());
        VM_AWAIT(refreshing);
        QCOMPARE(rig.stateReads(), reads);
    }

    void latestRestaurantWins()
    {
        Rig rig;
        rig.server.holdAll("GET", kOperations);
        rig.shop->start("r-1");
        QTRY_COMPARE(rig.server.pending().size(), 1);
        // Kept aside so it can be answered last, after the second restaurant's read.
        const auto first = rig.server.pending().first();
        rig.shop->start("r-2");
        // The second start sends its own read without waiting for the first to end.
        QTRY_COMPARE(rig.server.pending().size(), 2);
        rig.server.pending().last()->respond(stateOf(rig.server.pending().last()->request()));
        QTRY_VERIFY(rig.shop->state().has_value());
        QCOMPARE(rig.shop->state()->openUntil, QStringLiteral("r-2"));
        // The first restaurant's late answer changes nothing.
        first->respond(stateOf(first->request()));
        // Checks that the late answer changes nothing once it has landed and been handled.
        QVERIFY(waitUntilIdle(rig.client));
        QCOMPARE(rig.shop->state()->openUntil, QStringLiteral("r-2"));
    }

    void anActionAnswerOutlivesAnOlderRefresh()
    {
        Rig rig;
        rig.startLoaded();
        rig.server.holdAll("GET", kOperations);
        // Asked for before the action and held, so its answer describes the shop as it was
        // earlier.
        auto refreshing = start(rig.shop->refresh());
        QTRY_COMPARE(rig.server.pending().size(), 1);
        rig.server.on("PUT", "/organizations/{id}/operations/accepting",
                      FakeResponse::json(QJsonObject{{"acceptingOrders", false}}));
        QCOMPARE(rig.run([](ShopController& s) { return s.setAccepting(false); }), true);
        QVERIFY(!rig.shop->state()->acceptingOrders);
        // The refresh that was asked before the change answers the old state.
        rig.server.pending().first()->respond(FakeResponse::json(QJsonObject{{"acceptingOrders", true}}));
        VM_AWAIT(refreshing);
        QVERIFY(!rig.shop->state()->acceptingOrders);
    }
};

// No widgets are used here, so a core application without a GUI is enough. The moc output is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(ShopControllerTest)
#include "shop_controller_test.moc"
