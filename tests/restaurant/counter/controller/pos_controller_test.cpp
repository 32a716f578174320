/*
 * Runs a counter controller against a scripted server and checks both the state it reports and the
 * requests the server recorded. Tests that need the usual menu and shift build a counter already
 * started; those that need the first load to fail script the server first, then start the counter
 * themselves. Answers are registered on route patterns and can be replaced midway, while requests
 * are counted on the concrete path. An operation is run to its end, and its result then holds a
 * value or an error to inspect.
 */
#include "tests/restaurant/counter/started_counter.h"
#include "velmora_foundation/core/api/action_failure.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

// Every test builds its own rig as a local, so no answers, cart or counts carry over from one to
// the next. Qt Test calls a slot ending in _data first and runs its namesake once per row.
class PosControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void startLoadsTheCounterThenPollsUntilDisposed()
    {
        Started s({20ms, 1h});
        QVERIFY(!s.counter->loading());
        QCOMPARE(s.counter->menu().size(), 3);
        QCOMPARE(s.counter->shift()->id, QStringLiteral("s1"));
        QCOMPARE(s.counter->menuError(), std::optional<ActionFailKind>());
        const RecordedRequest tabs = s.rig.server.requests("GET", "/organizations/r1/pos/orders").first();
        QCOMPARE(tabs.query.queryItemValue("scope"), QStringLiteral("open"));
        QCOMPARE(tabs.query.queryItemValue("limit"), QStringLiteral("100"));
        // The 20ms interval lets the timer reach three requests well within the five seconds
        // QTRY_VERIFY waits by default; an hour would time out.
        QTRY_VERIFY(s.rig.server.count("GET", "/organizations/r1/pos/orders") >= 3);

        // Attached before dispose, so the zero checked at the end covers dispose itself, a poll
        // landing late and the setQuery that follows.
        QSignalSpy changed(s.counter.get(), &PosController::changed);
        s.counter->dispose();
        // A poll already on its way may still land; after that nothing more is sent: nothing waits
        // on a timer.
        QVERIFY(waitUntilIdle(s.rig.client));
        // Counted only once the client is idle: a poll still on its way could otherwise raise the
        // count between the two readings and fail the comparison.
        const int polls = s.rig.server.count("GET", "/organizations/r1/pos/orders");
        QVERIFY(!s.counter->pollScheduled());
        drainPostedEvents();
        QCOMPARE(s.rig.server.count("GET", "/organizations/r1/pos/orders"), polls);
        s.counter->setQuery("x");
        QCOMPARE(changed.count(), 0);
    }

    // Off screen the open tabs are not polled, while the waiting operations still are replayed.
    void offScreenTheWaitingOperationsStillReplay()
    {
        Started s;
        s.counter->setWatched(false);
        // The two checks differ on purpose: pollScheduled stays true while another timer runs,
        // even with the tabs poll stopped.
        QVERIFY(!s.counter->tabsPollScheduled());
        QVERIFY(s.counter->pollScheduled());
    }

    // Whatever the menu answer, loading ends and the timers run.
    void aFailedMenuLoadNeverLeavesTheCounterLoading_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<std::optional<ActionFailKind>>("error");
        QTest::addColumn<bool>("online");
        QTest::newRow("not a list") << FakeResponse::json(QJsonObject{}) << std::optional(ActionFailKind::generic)
                                    << true;
        // The list is well formed but the item's id is an array, so this must be reported as an
        // error, not passed over in silence.
        QTest::newRow("malformed item") << FakeResponse::json(QJsonArray{QJsonObject{{"id", QJsonArray{}}}})
                                        << std::optional(ActionFailKind::generic) << true;
        QTest::newRow("not JSON") << FakeResponse::raw(200, "<html>") << std::optional(ActionFailKind::generic) << true;
        QTest::newRow("403") << FakeResponse::error(403, "FORBIDDEN") << std::optional(ActionFailKind::forbidden)
                             << true;
        // The one row that ends offline: a 403 or an unusable body still shows that the platform
        // was reached, a dropped connection does not.
        QTest::newRow("no answer") << FakeResponse::closeMidway() << std::optional(ActionFailKind::network) << false;
    }
    void aFailedMenuLoadNeverLeavesTheCounterLoading()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(std::optional<ActionFailKind>, error);
        QFETCH(bool, online);
        CounterRig rig;
        rig.server.on("GET", kMenu, answer);
        // The tabs answer, so they cannot mark the counter online again.
        rig.server.on("GET", "/organizations/{org}/pos/orders", FakeResponse::error(500, "DOWN"));
        rig.server.on("GET", "/organizations/{org}/pos/shifts/current", FakeResponse::error(500, "DOWN"));
        auto store = rig.store();
        auto counter = rig.counter(*store, "r1", {20ms, 1h});
        auto started = rig.run(counter->start());
        // Start must finish without an error of its own although all three loads fail; the menu's
        // failure is read from menuError.
        QVERIFY(started->done && !started->error);
        QVERIFY(!counter->loading());
        QCOMPARE(counter->menuError(), error);
        QCOMPARE(counter->online(), online);
        // The tabs answer 500 each time, so reaching three requests also shows that a failed poll
        // does not end the polling.
        QTRY_VERIFY(rig.server.count("GET", "/organizations/r1/pos/orders") >= 3);
    }

    void resumingAHoldSkipsWhatTheMenuLost()
    {
        Started s;
        // The last tea line has no quantity and the "gone" item is not on the menu.
        const QJsonObject held{
            {"type", "TABLE"},
            {"tableLabel", "3"},
            {"rush", true},
            {"lines", QJsonArray{QJsonObject{{"itemId", "tea"}, {"sizeId", "tea-s"}, {"quantity", 2}},
                                 QJsonObject{{"itemId", "gone"}, {"sizeId", "gone-s"}, {"quantity", 1}},
                                 QJsonObject{{"itemId", "tea"}, {"sizeId", "tea-s"}}}}};
        s.rig.server.on("POST", "/organizations/{org}/pos/holds/{id}/take",
                        FakeResponse::json(QJsonObject{{"cart", held}}));
        auto resumed = s.rig.run(s.counter->resumeHold("h1"));
        // The value is the number of held lines left out: here one, "gone".
        QCOMPARE(*resumed->value, 1);
        QCOMPARE(s.counter->cart().lines.size(), 1);
        // Both tea lines merge into one: 2 units plus 1 for the line without a quantity makes 3.
        QCOMPARE(s.counter->cart().lines.first().quantity, 3);
        // The held lines carry no price, so this one comes from the counter's menu.
        QCOMPARE(s.counter->cart().lines.first().item.sizes.first().priceMinor, 45000);
        QCOMPARE(s.counter->cart().tableLabel, QStringLiteral("3"));
        QVERIFY(s.counter->cart().rush);
    }

    // A held cart is resumed with the menu as it is now: loaded first, so a counter that started
    // without its menu serves the held lines; while the menu cannot be had, or when nothing of the
    // held cart is on it any more, the hold stays on the platform instead of coming back empty.
    void resumingAHoldLoadsTheMenuFirst_data()
    {
        QTest::addColumn<bool>("menuBack");
        QTest::addColumn<bool>("itemsGone");
        QTest::addColumn<int>("lines");
        QTest::addColumn<std::optional<ActionFailKind>>("failure");
        QTest::newRow("menu back") << true << false << 2 << std::optional<ActionFailKind>();
        QTest::newRow("menu still out") << false << false << 0 << std::optional(ActionFailKind::network);
        QTest::newRow("every item gone") << true << true << 0 << std::optional(ActionFailKind::unavailable);
    }
    void resumingAHoldLoadsTheMenuFirst()
    {
        QFETCH(bool, menuBack);
        QFETCH(bool, itemsGone);
        QFETCH(int, lines);
        QFETCH(std::optional<ActionFailKind>, failure);
        CounterRig rig;
        const QJsonObject held{{"lines", QJsonArray{QJsonObject{{"itemId", "tea"}, {"sizeId", "tea-s"}},
                                                    QJsonObject{{"itemId", "pizza"}, {"sizeId", "pizza-s"}}}}};
        // The list of holds carries the cart as well, which lets the counter find that nothing in
        // it can be served before it posts the take.
        rig.server.on("GET", "/organizations/{org}/pos/holds",
                      FakeResponse::json(QJsonArray{QJsonObject{{"id", "h1"}, {"label", "Amine"}, {"cart", held}}}));
        rig.server.on("POST", "/organizations/{org}/pos/holds/{id}/take",
                      FakeResponse::json(QJsonObject{{"cart", held}}));
        // Must be set before start, so that the counter begins with an empty menu and the resume
        // has to load it.
        rig.server.on("GET", kMenu, FakeResponse::closeMidway());
        auto store = rig.store();
        auto counter = rig.counter(*store);
        rig.run(counter->start());
        QVERIFY(counter->menu().isEmpty());
        // Replaces the dropped answer only after start; without menuBack the reload fails the same
        // way and the row ends in a network failure.
        if (menuBack)
            rig.server.on("GET", kMenu,
                          FakeResponse::json(itemsGone ? QJsonArray{menuItemJson("soup", "mains")} : rig.menu));
        auto resumed = rig.run(counter->resumeHold("h1"));
        QCOMPARE(counter->cart().lines.size(), lines);
        QCOMPARE(resumed->errorAs<ActionFailure>() ? std::optional(resumed->errorAs<ActionFailure>()->kind())
                                                   : std::optional<ActionFailKind>(),
                 failure);
        // A failed resume must not have posted the take at all, since that request is what removes
        // the hold from the platform.
        QCOMPARE(rig.server.count("POST", "/organizations/r1/pos/holds/h1/take"), failure ? 0 : 1);
    }

    // A held line of no units or fewer (never one the counter held) is left out, so that sending the
    // resumed cart posts only the lines that make sense; alone, it leaves nothing to send.
    void aHeldLineOfNoUnitsIsNeverSent_data()
    {
        QTest::addColumn<int>("quantity");
        QTest::newRow("none") << 0;
        QTest::newRow("negative") << -3;
    }
    void aHeldLineOfNoUnitsIsNeverSent()
    {
        QFETCH(int, quantity);
        Started s;
        // The two lines are of different items, so the one that survives can be told by its id.
        const QJsonObject bad{{"itemId", "tea"}, {"sizeId", "tea-s"}, {"quantity", quantity}};
        const QJsonObject good{{"itemId", "soup"}, {"sizeId", "soup-s"}, {"quantity", 2}};
        s.rig.server.on("POST", "/organizations/{org}/pos/holds/{id}/take",
                        FakeResponse::json(QJsonObject{{"cart", QJsonObject{{"lines", QJsonArray{bad, good}}}}}));
        auto resumed = s.rig.run(s.counter->resumeHold("h1"));
        QCOMPARE(*resumed->value, 1);
        QCOMPARE(s.counter->cart().lines.size(), 1);
        s.rig.run(s.counter->send());
        const QList<RecordedRequest> posts = s.rig.server.requests("POST", "/organizations/r1/pos/orders");
        QCOMPARE(posts.size(), 1);
        const QJsonArray lines = posts.first().object().value("lines").toArray();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().toObject().value("itemId").toString(), QStringLiteral("soup"));
        QCOMPARE(lines.first().toObject().value("quantity").toInt(), 2);

        s.rig.server.on("POST", "/organizations/{org}/pos/holds/{id}/take",
                        FakeResponse::json(QJsonObject{{"cart", QJsonObject{{"lines", QJsonArray{bad}}}}}));
        resumed = s.rig.run(s.counter->resumeHold("h2"));
        // The line is counted as left out and the resume succeeds with an empty cart, unlike a
        // hold whose every item has left the menu, which fails as unavailable.
        QCOMPARE(*resumed->value, 1);
        QVERIFY(s.counter->cart().isEmpty());
        s.rig.run(s.counter->send());
        // A later request run to its end gives a wrongly sent order time to reach the server
        // before the count, which must still be the 1 from the first resume.
        s.rig.run(s.counter->refreshTabs());
        QCOMPARE(s.rig.server.requests("POST", "/organizations/r1/pos/orders").size(), 1);
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(PosControllerTest)
#include "pos_controller_test.moc"
