// The help requests without the page, against the fake platform: loading, retrying, and what a
// send leads to.
#include "tests/restaurant/shop/requests/requests_test_kit.h"
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "tests/support/settle.h"
#include "velmora_restaurant/shop/data/help_api.h"
#include "velmora_restaurant/shop/data/shop_api.h"
#include "velmora_restaurant/shop/state/help_controller.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

using Result = HelpController::SendResult;
// The real path is for looking up recorded requests, the route with its placeholder for
// registering answers.
const QString kHelpControllerPath = QStringLiteral("/organizations/org_1/help-requests");
const QString kHelpControllerRoute = QStringLiteral("/organizations/{org}/help-requests");

// The tests tell answers apart by the number of requests in them: 3 gives h0, h1 and h2, and 0
// gives an empty list.
QJsonObject helpControllerAnswer(int requests)
{
    QJsonArray list;
    for (int i = 0; i < requests; ++i)
        list.append(QJsonObject{{"id", QStringLiteral("h%1").arg(i)}, {"topic", "MENU"}, {"message", "Photos"}});
    return QJsonObject{{"agent", QJsonValue::Null}, {"requests", list}};
}

// The API is built on the platform's client and the controller on the API, so this order of
// members matters. They are destroyed the other way round, after the destructor has waited for the
// store.
struct HelpControllerRig
{
    PlatformRig platform{shortTiming()};
    ShopApi shopApi{platform.client};
    HelpController controller{shopApi.help(), QStringLiteral("org_1")};
    QList<Result> results;

    HelpControllerRig()
    {
        platform.signIn();
        // The empty list is there for tests that register no read of their own, such as the reload
        // after a successful send.
        server().on("GET", kHelpControllerRoute, FakeResponse::json(helpControllerAnswer(0)));
        QObject::connect(&controller, &HelpController::sendFinished, [this](Result result) { results.append(result); });
    }
    // A test that sends nothing ends before the session reaches the store: the rig goes once it is
    // there, or the coroutine carrying it would outlive the test and be reported as a leak.
    ~HelpControllerRig()
    {
        auto flushed = start(platform.store.flush());
        // Running out of time only prints a warning, because a destructor has no way to return
        // early from the test as QVERIFY does.
        if (!QTest::qWaitFor([&flushed] { return flushed->done; }, 5000))
            qWarning("the session store did not finish writing");
    }
    FakePlatform& server() { return platform.server; }
};

} // namespace

// Each test has its own rig, and the rig does not load anything by itself, so the reads counted in
// a test are the ones it caused.
class HelpControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void aFailedLoadIsRetried()
    {
        HelpControllerRig rig;
        // The help API is made once and kept.
        QCOMPARE(&rig.shopApi.help(), &rig.shopApi.help());
        // The agent is a plain text where an object or null belongs. The status is fine, yet the
        // load counts as failed instead of giving a half-read state.
        rig.server().on("GET", kHelpControllerRoute, FakeResponse::json(QJsonObject{{"agent", "Karim"}}));
        rig.controller.load();
        QVERIFY(rig.controller.loading());
        QTRY_VERIFY(rig.controller.loadFailed());
        QVERIFY(!rig.controller.loading() && !rig.controller.state());
        rig.server().on("GET", kHelpControllerRoute, FakeResponse::json(helpControllerAnswer(2)));
        rig.controller.load();
        // Both flags change inside load(), before any answer: the old failure is cleared at once,
        // so it is not shown during the retry.
        QVERIFY(rig.controller.loading() && !rig.controller.loadFailed());
        QTRY_VERIFY(rig.controller.state());
        QCOMPARE(rig.controller.state()->requests.size(), 2);
    }

    void theLatestLoadWins()
    {
        HelpControllerRig rig;
        // The first answer has one request and comes after 300 ms, the second has three and comes
        // at once. The final count therefore tells which answer was kept.
        rig.server().onSequence(
            "GET", kHelpControllerRoute,
            {FakeResponse::json(helpControllerAnswer(1)).after(300), FakeResponse::json(helpControllerAnswer(3))});
        rig.controller.load();
        rig.controller.load();
        QTRY_VERIFY(rig.controller.state());
        // The first, slower answer lands after the second: it changes nothing once handled.
        QVERIFY(waitUntilIdle(rig.platform.client));
        // Two reads reached the server, so the second load() neither waited for the first nor was
        // ignored because of it.
        QCOMPARE(rig.server().count("GET", kHelpControllerPath), 2);
        QCOMPARE(rig.controller.state()->requests.size(), 3);
        QVERIFY(!rig.controller.loading());
    }

    void aSendEnds_data()
    {
        QTest::addColumn<FakeResponse>("reply");
        QTest::addColumn<Result>("result");
        // This is the number of list reads a send leads to. Nothing else loads in this test, so 1
        // can only be the reload after a success.
        QTest::addColumn<int>("loads");
        QTest::newRow("sent, then the list loads")
            << FakeResponse::json(201, QJsonObject{{"id", "h9"}}) << Result::sent << 1;
        // Only this refusal has a result of its own. Another refusal and a broken connection both
        // end as failed, and none of the three reads the list.
        QTest::newRow("too many open") << FakeResponse::error(429, "TOO_MANY_OPEN") << Result::tooManyOpen << 0;
        QTest::newRow("refused") << FakeResponse::error(400, "VALIDATION_ERROR") << Result::failed << 0;
        QTest::newRow("no answer") << FakeResponse::closeMidway() << Result::failed << 0;
    }
    void aSendEnds()
    {
        QFETCH(FakeResponse, reply);
        QFETCH(Result, result);
        QFETCH(int, loads);
        HelpControllerRig rig;
        rig.server().on("POST", kHelpControllerRoute, reply);
        rig.controller.send(QStringLiteral("BALANCE"), QStringLiteral("  Recharge please \n"));
        // The flag is set before send() returns, which is what lets the very next call be turned
        // away.
        QVERIFY(rig.controller.sending());
        // A second send while one runs goes nowhere.
        rig.controller.send(QStringLiteral("MENU"), QStringLiteral("Another one"));
        // The list has exactly one result, so the ignored second send does not report an end of
        // its own.
        QTRY_COMPARE(rig.results, QList<Result>{result});
        QVERIFY(!rig.controller.sending());
        const QList<RecordedRequest> posts = rig.server().requests("POST", kHelpControllerPath);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts[0].object(), (QJsonObject{{"topic", "BALANCE"}, {"message", "Recharge please"}}));
        // With 1 this waits for the reload to arrive. With 0 it passes at once, so the count is
        // compared again after the client has gone idle.
        QTRY_COMPARE(rig.server().count("GET", kHelpControllerPath), loads);
        // No further load: one on its way would be under way until answered.
        QVERIFY(waitUntilIdle(rig.platform.client));
        QCOMPARE(rig.server().count("GET", kHelpControllerPath), loads);
    }

    void aMessageUnderThreeCharactersIsNotSent()
    {
        HelpControllerRig rig;
        // The length is taken after trimming: "  ab  " has six characters but only two that count,
        // " abc " has three and passes.
        QVERIFY(!HelpController::isSendable(QStringLiteral("  ab  ")));
        QVERIFY(HelpController::isSendable(QStringLiteral(" abc ")));
        // send() applies the same rule itself, so a short message is stopped even when the caller
        // did not ask isSendable() first.
        rig.controller.send(QStringLiteral("MENU"), QStringLiteral("  ab  "));
        QVERIFY(!rig.controller.sending());
        QVERIFY(waitUntilIdle(rig.platform.client));
        QCOMPARE(rig.server().count("POST", kHelpControllerPath), 0);
    }
};

QTEST_GUILESS_MAIN(HelpControllerTest)
#include "help_controller_test.moc"
