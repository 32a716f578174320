#include "tests/support/due_timers.h"
#include "tests/support/loop_second.h"
#include "tests/support/manual_clock.h"
#include "tests/support/platform_rig.h"
#include "tests/support/settle.h"
#include "velmora_restaurant/shell/state/connection_controller.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

const QString kRestaurant = QStringLiteral("r-1");
const QString kBeatRoute = QStringLiteral("/organizations/{id}/heartbeat");

ApiClient::Timing fastTiming()
{
    ApiClient::Timing timing;
    timing.requestTimeout = 2s;
    timing.readRetryDelays = {20ms, 20ms};
    return timing;
}

QJsonObject beatJson(const QJsonValue& seconds = QJsonValue::Undefined,
                     const QString& serverTime = QStringLiteral("2026-12-14T12:00:07.250Z"))
{
    QJsonObject json{{"serverTime", serverTime}};
    if (!seconds.isUndefined())
        json.insert("heartbeatSeconds", seconds);
    return json;
}

// A signed-in client against the fake platform, and the controller under test with its clock
// running at `perSecond` per server second.
struct Rig : PlatformRig
{
    ManualClock clock;
    std::unique_ptr<ConnectionController> controller;
    int lost = 0;

    explicit Rig(std::chrono::milliseconds perSecond = 1ms) : PlatformRig(fastTiming())
    {
        signIn(Tokens{"A1", "R1"});
        controller = std::make_unique<ConnectionController>(client, clock, ConnectionController::Timing{perSecond});
        QObject::connect(controller.get(), &ConnectionController::lost, [this] { ++lost; });
    }

    int beats() const { return server.count("POST", "/organizations/" + kRestaurant + "/heartbeat"); }

    // Answers the heartbeat in flight (held by the server) and waits for the next one, which is only
    // sent once the answer has been taken in and the timer re-armed.
    bool answerBeat(const FakeResponse& response)
    {
        const int before = beats();
        std::shared_ptr<PendingReply> open;
        for (const auto& reply : server.pending()) {
            if (reply->isOpen())
                open = reply;
        }

        if (!open)
            return false;
        open->respond(response);
        return QTest::qWaitFor([&] { return beats() == before + 1; }, 5000);
    }
};

FakeResponse beatResponse(int status)
{
    if (status == 0)
        return FakeResponse::closeMidway();
    if (status < 0)
        return FakeResponse::raw(200, "<html><body>Wi-Fi login</body></html>", "text/html");
    if (status == 200)
        return FakeResponse::json(beatJson(5));
    return FakeResponse::error(status, "ERR_" + QString::number(status));
}

} // namespace
class ConnectionControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void learnsServerClockFromTheAnswer()
    {
        Rig rig{1s};
        rig.server.on("POST", kBeatRoute, FakeResponse::json(beatJson(60)).after(50));
        QCOMPARE(rig.controller->serverNow(), rig.clock.now());
        rig.controller->start(kRestaurant);
        QVERIFY(rig.controller->isBeating());
        // Until the answer arrives, the server clock is the local one.
        QCOMPARE(rig.controller->serverNow(), rig.clock.now());
        QTRY_VERIFY(!rig.controller->isBeating());
        QCOMPARE(rig.controller->offset(), 7250ms);
        QCOMPARE(rig.controller->serverNow(), rig.clock.now().addMSecs(7250));
        rig.clock.advanceMs(1000);
        QCOMPARE(rig.controller->serverClock().now(),
                 QDateTime::fromString("2026-12-14T12:00:08.250Z", Qt::ISODateWithMs));
        QCOMPARE(rig.controller->interval(), 60s);
        QVERIFY(rig.controller->online());
        const QList<RecordedRequest> requests = rig.server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("POST"));
        QCOMPARE(requests[0].path, QStringLiteral("/organizations/r-1/heartbeat"));
        QCOMPARE(requests[0].header("authorization"), QByteArray("Bearer A1"));
        QVERIFY(requests[0].body.isEmpty());
    }

    // The next beat lands on a second of the event loop's clock, where the screens' tick and the
    // order polls land, wherever in its second the server's clock is; a wait under a second is kept
    // as it is.
    void nextBeatLandsOnTheSecond_data()
    {
        QTest::addColumn<QString>("serverTime");
        QTest::addColumn<int>("perSecondMs");
        QTest::newRow("early in the server's second") << "2026-12-14T12:00:07.250Z" << 1000;
        QTest::newRow("late in the server's second") << "2026-12-14T12:00:07.700Z" << 1000;
        QTest::newRow("short wait") << "2026-12-14T12:00:07.250Z" << 1;
    }

    void nextBeatLandsOnTheSecond()
    {
        QFETCH(QString, serverTime);
        QFETCH(int, perSecondMs);
        Rig rig{std::chrono::milliseconds(perSecondMs)};
        rig.server.on("POST", kBeatRoute, FakeResponse::json(beatJson(30, serverTime)));
        rig.controller->start(kRestaurant);
        QTRY_VERIFY(!rig.controller->isBeating());
        const qint64 delay = rig.controller->nextBeatDelay().count();
        QVERIFY2(waitsForTheSecond(delay, 30 * perSecondMs), qPrintable(QString::number(delay)));
    }

    void restaurantIdIsOneSegment()
    {
        Rig rig{1s};
        rig.server.on("POST", kBeatRoute, FakeResponse::json(beatJson()));
        rig.controller->start(QStringLiteral("rest 7?x"));
        QTRY_VERIFY(!rig.controller->isBeating());
        QCOMPARE(rig.server.requests().size(), 1);
        // Unencoded, "?" would have started a query.
        QCOMPARE(rig.server.requests()[0].path, QStringLiteral("/organizations/rest 7?x/heartbeat"));
        QVERIFY(rig.server.requests()[0].query.isEmpty());
        QCOMPARE(rig.controller->failures(), 0);
    }

    void intervalIsClamped_data()
    {
        QTest::addColumn<QJsonValue>("seconds");
        QTest::addColumn<int>("interval");
        QTest::newRow("below the floor") << QJsonValue(2) << 5;
        QTest::newRow("floor") << QJsonValue(5) << 5;
        QTest::newRow("fraction cut") << QJsonValue(12.9) << 12;
        QTest::newRow("ceiling") << QJsonValue(300) << 300;
        QTest::newRow("above the ceiling") << QJsonValue(1000) << 300;
        QTest::newRow("negative") << QJsonValue(-40) << 5;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << 30;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << 30;
    }

    void intervalIsClamped()
    {
        QFETCH(QJsonValue, seconds);
        QFETCH(int, interval);
        Rig rig{1s};
        rig.server.on("POST", kBeatRoute, FakeResponse::json(beatJson(seconds)));
        rig.controller->start(kRestaurant);
        QTRY_VERIFY(!rig.controller->isBeating());
        QCOMPARE(rig.controller->interval(), std::chrono::seconds(interval));
        QCOMPARE(rig.controller->failures(), 0);
    }

    // An answer that cannot be read (a captive portal's or a filtering proxy's page, a record of
    // another shape) brings no clock and no orders: it counts like a missing one, so with a failed
    // poll before it the application is offline.
    void unusableAnswerIsAFailure_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::newRow("not JSON") << QJsonObject{{"raw", "<html><body>Wi-Fi login</body></html>"}};
        QTest::newRow("no serverTime") << QJsonObject{{"heartbeatSeconds", 10}};
        QTest::newRow("serverTime not a time") << beatJson(10, "soon");
        QTest::newRow("serverTime a number") << QJsonObject{{"serverTime", 1765713600}};
        QTest::newRow("heartbeatSeconds a text") << beatJson("10");
    }

    void unusableAnswerIsAFailure()
    {
        QFETCH(QJsonObject, answer);
        Rig rig{1s};
        rig.server.on("POST", kBeatRoute,
                      answer.contains("raw")
                          ? FakeResponse::raw(200, answer.value("raw").toString().toUtf8(), "text/html")
                          : FakeResponse::json(answer));
        rig.controller->reportPollStatus(ConnectionController::noAnswer);
        rig.controller->start(kRestaurant);
        QTRY_VERIFY(!rig.controller->isBeating());
        QVERIFY(!rig.controller->online());
        QCOMPARE(rig.lost, 1);
        QCOMPARE(rig.controller->failures(), 2);
        QCOMPARE(rig.controller->offset(), 0ms);
        QCOMPARE(rig.controller->interval(), 30s);
    }

    // A refused beat and an answer that cannot be read are written to the debug console under the
    // heartbeat's own tag.
    void failuresAreLoggedUnderTheHeartbeatTag_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("line");
        QTest::newRow("refused") << FakeResponse::error(403, "FORBIDDEN", "Not your restaurant")
                                 << "^\\[heartbeat\\] status=403 code=FORBIDDEN message=Not your restaurant$";
        QTest::newRow("unreadable") << FakeResponse::json(QJsonObject{{"heartbeatSeconds", 10}})
                                    << "^\\[heartbeat\\] \\S";
    }

    void failuresAreLoggedUnderTheHeartbeatTag()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, line);
        Rig rig{1s};
        rig.server.on("POST", kBeatRoute, answer);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(line));
        rig.controller->start(kRestaurant);
        QTRY_COMPARE(rig.beats(), 1);
        QTRY_VERIFY(!rig.controller->isBeating());
    }

    // Steps: "poll STATUS" reports an order poll; "beat STATUS" answers the heartbeat in flight
    // (0: the connection breaks, 200: a good answer, -1: an answer that is not JSON).
    void failuresCountTogether_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("lost");
        QTest::addColumn<int>("changes");
        QTest::newRow("failed poll then failed heartbeat") << QStringList{"poll 0", "beat 503"} << false << 1 << 1;
        QTest::newRow("third failure plays nothing")
            << QStringList{"beat 0", "poll 500", "poll 502"} << false << 1 << 1;
        QTest::newRow("failure, success, failure") << QStringList{"beat 500", "poll 200", "beat 0"} << true << 0 << 0;
        QTest::newRow("heartbeats answered 403") << QStringList{"beat 403", "beat 403"} << true << 0 << 0;
        QTest::newRow("a 4xx heartbeat neither counts nor resets")
            << QStringList{"poll 0", "beat 404", "poll 0"} << false << 1 << 1;
        QTest::newRow("polls answered 401") << QStringList{"poll 401", "poll 401", "beat 409"} << true << 0 << 0;
        QTest::newRow("other 4xx polls count") << QStringList{"poll 404", "poll 409"} << false << 1 << 1;
        QTest::newRow("back online on a heartbeat") << QStringList{"poll 0", "poll 0", "beat 200"} << true << 1 << 2;
        QTest::newRow("back online on a poll") << QStringList{"beat 0", "beat 500", "poll 204"} << true << 1 << 2;
        QTest::newRow("unreadable heartbeats count") << QStringList{"beat -1", "beat -1"} << false << 1 << 1;
        QTest::newRow("unreadable heartbeat after a missing poll answer")
            << QStringList{"poll 0", "beat -1"} << false << 1 << 1;
        QTest::newRow("back online, then one unreadable heartbeat")
            << QStringList{"beat 0", "beat -1", "poll 200", "beat -1"} << true << 1 << 2;
        QTest::newRow("second outage, second tone")
            << QStringList{"poll 0", "poll 0", "poll 200", "beat 0", "beat 500"} << false << 2 << 3;
    }

    void failuresCountTogether()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, online);
        QFETCH(int, lost);
        QFETCH(int, changes);
        Rig rig;
        rig.server.holdAll("POST", kBeatRoute);
        QSignalSpy changed{rig.controller.get(), &ConnectionController::changed};
        rig.controller->start(kRestaurant);
        QTRY_COMPARE(rig.beats(), 1);
        for (const QString& step : steps) {
            const QStringList parts = step.split(' ');
            const int status = parts[1].toInt();
            if (parts[0] == "poll")
                rig.controller->reportPollStatus(status);
            else
                QVERIFY2(rig.answerBeat(beatResponse(status)), qPrintable(step));
        }

        QCOMPARE(rig.controller->online(), online);
        QCOMPARE(rig.lost, lost);
        QCOMPARE(changed.size(), changes);
    }

    void unreadablePollCounts()
    {
        Rig rig;
        rig.controller->reportPoll(false);
        rig.controller->reportPoll(false);
        QVERIFY(!rig.controller->online());
        QCOMPARE(rig.controller->failures(), 2);
        rig.controller->reportPoll(true);
        QVERIFY(rig.controller->online());
        QCOMPARE(rig.controller->failures(), 0);
    }

    void timerIsReArmedAfterEachAnswer()
    {
        // One server second lasts 20 ms: an interval of 5 s is 100 ms.
        Rig rig{20ms};
        rig.server.holdAll("POST", kBeatRoute);
        rig.controller->start(kRestaurant);
        QTRY_COMPARE(rig.beats(), 1);
        QElapsedTimer answered;
        QVERIFY(rig.answerBeat(FakeResponse::json(beatJson(5))));
        // A slow answer delays the next beat: nothing is sent while one is in flight, though the
        // beats are 100 ms apart.
        QVERIFY(letDueTimersFire(300ms));
        QCOMPARE(rig.beats(), 2);
        answered.start();
        QVERIFY(rig.answerBeat(FakeResponse::json(beatJson(5))));
        QVERIFY2(answered.elapsed() >= 90, qPrintable(QString::number(answered.elapsed())));
        // A failed beat also arms the timer, with the interval learnt last.
        answered.start();
        QVERIFY(rig.answerBeat(beatResponse(503)));
        QVERIFY2(answered.elapsed() >= 90, qPrintable(QString::number(answered.elapsed())));
        QCOMPARE(rig.controller->interval(), 5s);
    }

    void startsOnceWithAKnownRestaurant()
    {
        Rig rig{1s};
        rig.server.on("POST", kBeatRoute, FakeResponse::json(beatJson()));
        rig.controller->start(QString());
        QVERIFY(!rig.controller->isStarted());
        rig.controller->start(kRestaurant);
        rig.controller->start(QStringLiteral("r-2"));
        QTRY_VERIFY(!rig.controller->isBeating());
        QCOMPARE(rig.controller->restaurantId(), kRestaurant);
        QCOMPARE(rig.server.requests().size(), 1);
    }

    void destroyedWhileABeatIsInFlight()
    {
        Rig rig;
        rig.server.holdAll("POST", kBeatRoute);
        rig.controller->start(kRestaurant);
        QTRY_COMPARE(rig.beats(), 1);
        rig.controller->reportPollStatus(0);
        rig.controller.reset();
        // The late failure finds nobody: no tone, no crash, no further beat.
        rig.server.pending().first()->respond(FakeResponse::error(503, "DOWN"));
        QTRY_COMPARE(requestsUnderWay(rig.client), 0);
        QCOMPARE(rig.lost, 0);
        QCOMPARE(rig.beats(), 1);
    }

    void destroyedWithTheTimerArmed()
    {
        Rig rig{5ms};
        rig.server.on("POST", kBeatRoute, FakeResponse::json(beatJson(5)));
        rig.controller->start(kRestaurant);
        // The timer beats every 25 ms here: wait for the second beat, not for exactly two.
        QTRY_VERIFY(rig.beats() >= 2);
        rig.controller.reset();
        // A beat already on its way may still land; after that, nothing more is sent: a beat
        // still armed (every 25 ms) would have fired and landed by now.
        QTRY_COMPARE(requestsUnderWay(rig.client), 0);
        const int sent = rig.beats();
        QVERIFY(letDueTimersFire(100ms));
        QVERIFY(waitUntilIdle(rig.client));
        QCOMPARE(rig.beats(), sent);
    }

    void disposeStopsEverything()
    {
        Rig rig;
        rig.server.holdAll("POST", kBeatRoute);
        rig.controller->start(kRestaurant);
        QTRY_COMPARE(rig.beats(), 1);
        rig.controller->dispose();
        rig.controller->reportPollStatus(0);
        rig.controller->reportPollStatus(0);
        rig.server.pending().first()->respond(FakeResponse::json(beatJson(5)));
        QTRY_VERIFY(!rig.controller->isBeating());
        // Nothing changes or beats: a beat armed by the answer (5 ms) would have fired and landed.
        QVERIFY(letDueTimersFire(60ms));
        QVERIFY(waitUntilIdle(rig.client));
        QVERIFY(rig.controller->online());
        QCOMPARE(rig.controller->offset(), 0ms);
        QCOMPARE(rig.lost, 0);
        QCOMPARE(rig.beats(), 1);
    }
};

QTEST_MAIN(ConnectionControllerTest)

#include "connection_controller_test.moc"
