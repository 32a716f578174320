/*
 * Checks how the order history turns filters into requests and answers into a list. Changing a
 * filter or searching loads the first page anew and replaces the list on success, while more()
 * appends the page that follows. Answers may arrive in any order, so the tests hold them at the
 * fake server and release them by hand to show that just the newest load counts. A fresh rig, API
 * and controller are made for each test and data row, and a load has to finish before its query or
 * orders are read.
 */
#include "tests/restaurant/orders/history/history_fixture.h"
#include "tests/support/platform_rig.h"
#include "tests/support/settle.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/state/history_controller.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// The pattern is for registering answers, the concrete path below for reading the request log.
// "org-1" there must match the id the controller is built with in init().
const QString kPath = QStringLiteral("/organizations/{id}/orders-history");
const QString kLogPath = QStringLiteral("/organizations/org-1/orders-history");

// With no retry delays a failed GET is reported without waiting for another attempt, which keeps
// the failure rows quick.
ApiClient::Timing fastTiming()
{
    ApiClient::Timing timing;
    timing.requestTimeout = 2s;
    timing.readRetryDelays = {};
    return timing;
}

// Joins the ids in list order, such as "h-1,h-2", so one comparison covers which orders are there,
// how many and in what order. An empty list gives an empty string.
QString ids(const QList<Order>& orders)
{
    QStringList list;
    for (const Order& order : orders)
        list << order.id;
    return list.join(u',');
}

} // namespace

class HistoryControllerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlatformRig> rig;
    // The API works through rig->client and the controller through the API, so each of these must
    // outlive the one declared below it.
    std::unique_ptr<OrdersApi> api;
    std::unique_ptr<HistoryController> history;

    // Needs at least one logged request, as constLast() may not be called on an empty list. Call
    // it once loading has ended, when the newest request is sure to be in the log.
    QUrlQuery lastQuery() const { return rig->server.requests("GET", kLogPath).constLast().query; }

private slots:
    // Nothing is loaded here, so each test decides when the first request leaves. The default
    // answer has a total of 2 and the orders h-1 and h-2.
    void init()
    {
        rig = std::make_unique<PlatformRig>(fastTiming());
        rig->signIn();
        api = std::make_unique<OrdersApi>(rig->client);
        history = std::make_unique<HistoryController>(*api, QStringLiteral("org-1"));
        rig->server.on("GET", kPath, FakeResponse::json(historyAnswer(2, 2)));
    }
    // Users go before what they use. Left to the next init(), assigning a new rig would destroy
    // the old one while the old API and controller still referred to it.
    void cleanup()
    {
        history.reset();
        api.reset();
        rig.reset();
    }

    // The expected text is compared whole, so the order of the parameters counts too. Statuses
    // come out sorted, not in the order chosen: rejected then cancelled gives CANCELLED,REJECTED.
    // Toggling one status twice removes it again, and "12a" is left out of the request instead of
    // being sent or refused.
    void filtersMakeTheQuery_data()
    {
        QTest::addColumn<QList<OrderStatus>>("toggled");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QList<OrderStatus>{} << QString() << QString() << QString() << "limit=30&offset=0";
        QTest::newRow("statuses sorted") << QList<OrderStatus>{OrderStatus::rejected, OrderStatus::cancelled}
                                         << QString() << QString() << QString()
                                         << "status=CANCELLED,REJECTED&limit=30&offset=0";
        QTest::newRow("deselected") << QList<OrderStatus>{OrderStatus::rejected, OrderStatus::rejected} << QString()
                                    << QString() << QString() << "limit=30&offset=0";
        QTest::newRow("number trimmed") << QList<OrderStatus>{} << " 42 " << QString() << QString()
                                        << "number=42&limit=30&offset=0";
        QTest::newRow("not a number") << QList<OrderStatus>{} << "12a" << QString() << QString() << "limit=30&offset=0";
        // "to" before "from" is sent as chosen.
        QTest::newRow("everything") << QList<OrderStatus>{OrderStatus::completed} << "7"
                                    << "2026-12-10"
                                    << "2026-12-01"
                                    << "status=COMPLETED&from=2026-12-10&to=2026-12-01&number=7&limit=30&offset=0";
    }
    void filtersMakeTheQuery()
    {
        QFETCH(QList<OrderStatus>, toggled);
        QFETCH(QString, query);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, expected);
        for (const OrderStatus status : toggled)
            history->toggleStatus(status);
        // The range is set just for rows that have a "from"; a row with "to" alone would not apply
        // it.
        if (!from.isEmpty())
            history->setRange(from, to);
        // Comes last, so its request carries all the filters set above. In the "none" row it is
        // the only call, which means an empty search must load as well, or lastQuery() would have
        // nothing to read.
        history->search(query);
        QTRY_VERIFY(!history->loading());
        QCOMPARE(lastQuery().toString(QUrl::FullyDecoded), expected);
        // A query that is not a number still counts as a filter in force.
        QCOMPARE(history->hasFilters(), !history->statuses().isEmpty() || !from.isEmpty() || !query.isEmpty());

        // One call has to drop statuses, dates and number together and load again by itself; the
        // query below is back to the bare first page.
        history->clearFilters();
        QTRY_VERIFY(!history->loading());
        QCOMPARE(lastQuery().toString(QUrl::FullyDecoded), QStringLiteral("limit=30&offset=0"));
        QVERIFY(!history->hasFilters());
    }

    void pagesUntilTheTotal()
    {
        // The first request gets 30 orders of 31, the second gets the remaining one, numbered from
        // 31.
        rig->server.onSequence(
            "GET", kPath, {FakeResponse::json(historyAnswer(31, 30)), FakeResponse::json(historyAnswer(31, 1, 31))});
        history->load();
        QTRY_VERIFY(!history->loading());
        QCOMPARE(history->orders().size(), 30);
        QVERIFY(history->hasMore());

        history->more();
        QVERIFY(history->loadingMore());
        // Asked again while the first further page is on its way, it must do nothing. The count of
        // 2 below is the first page plus a single further one.
        history->more(); // one page at a time
        QTRY_VERIFY(!history->loadingMore());
        QCOMPARE(rig->server.count("GET", kLogPath), 2);
        // The offset is the number of orders already held: 30 loaded, so the next page starts at
        // 30 and brings h-31.
        QCOMPARE(lastQuery().queryItemValue("offset"), QStringLiteral("30"));
        QCOMPARE(history->orders().size(), 31);
        QCOMPARE(history->orders().constLast().id, QStringLiteral("h-31"));
        QVERIFY(!history->hasMore());
        history->more();
        QCOMPARE(rig->server.count("GET", kLogPath), 2);
    }

    void moreThanTheTotalShowsNoMore()
    {
        // The answer claims a total of 3 but carries 5 orders. All five are kept, and having more
        // than the total counts as the end of the list.
        rig->server.on("GET", kPath, FakeResponse::json(historyAnswer(3, 5)));
        history->load();
        QTRY_VERIFY(!history->loading());
        QCOMPARE(history->orders().size(), 5);
        QVERIFY(!history->hasMore());
    }

    void failuresKeepTheLoadedOrders_data()
    {
        QTest::addColumn<FakeResponse>("failure");
        QTest::addColumn<ShopError>("expected");
        QTest::newRow("403") << FakeResponse::error(403, "FORBIDDEN") << ShopError::forbidden;
        QTest::newRow("500") << FakeResponse::error(500, "BOOM") << ShopError::generic;
        QTest::newRow("no answer") << FakeResponse::closeMidway() << ShopError::network;
        // This row and the next arrive as successful answers with the wrong shape. One bad entry,
        // the 7 in place of an order, fails the whole answer, so no partial list is shown.
        QTest::newRow("not an object") << FakeResponse::json(QJsonArray{}) << ShopError::generic;
        QTest::newRow("order not an object")
            << FakeResponse::json(QJsonObject{{"total", 1}, {"orders", QJsonArray{7}}}) << ShopError::generic;
    }
    void failuresKeepTheLoadedOrders()
    {
        QFETCH(FakeResponse, failure);
        QFETCH(ShopError, expected);
        history->load();
        QTRY_VERIFY(!history->loading());
        rig->server.on("GET", kPath, failure);
        // Toggling is used to start the second load. It fails, so the list still holds the orders
        // of the earlier filters beside the error.
        history->toggleStatus(OrderStatus::completed);
        QTRY_VERIFY(!history->loading());
        QCOMPARE(history->error(), expected);
        QCOMPARE(ids(history->orders()), QStringLiteral("h-1,h-2"));

        rig->server.on("GET", kPath, FakeResponse::json(historyAnswer(1, 1, 9)));
        // The same toggle again takes the status off and loads once more. Success clears the error
        // and replaces the list: h-9 alone, not h-1,h-2,h-9.
        history->toggleStatus(OrderStatus::completed);
        QTRY_VERIFY(!history->loading());
        QCOMPARE(history->error(), ShopError::none);
        QCOMPARE(ids(history->orders()), QStringLiteral("h-9"));
    }

    // A 403 gives ShopError::forbidden when the first page is refused, but ShopError::generic
    // here, where 30 orders are already on show and stay there.
    void failedFurtherPageIsGeneric()
    {
        rig->server.on("GET", kPath, FakeResponse::json(historyAnswer(31, 30)));
        history->load();
        QTRY_VERIFY(!history->loading());
        rig->server.on("GET", kPath, FakeResponse::error(403, "FORBIDDEN"));
        history->more();
        QTRY_VERIFY(!history->loadingMore());
        QCOMPARE(history->error(), ShopError::generic);
        QCOMPARE(history->orders().size(), 30);
    }

    // A slow answer for an older filter arrives after the newer one: the newer list stays, and
    // only the newer load clears the loading flag.
    void staleAnswersAreDropped()
    {
        rig->server.holdAll("GET", kPath);
        history->search(QStringLiteral("1"));
        history->search(QStringLiteral("12"));
        // Both requests must have reached the server before either is answered. The number checked
        // below confirms that position 0 is the older search.
        QTRY_COMPARE(rig->server.pending().size(), 2);
        const auto older = rig->server.pending().at(0);
        const auto newer = rig->server.pending().at(1);
        QCOMPARE(older->request().query.queryItemValue("number"), QStringLiteral("1"));

        older->respond(FakeResponse::json(historyAnswer(1, 1, 1, "old")));
        // Checks that the stale answer changes nothing once handled: only the newer one is left.
        QVERIFY(waitUntilUnderWay(rig->client, 1));
        QVERIFY(history->loading());
        QVERIFY(history->orders().isEmpty());

        newer->respond(FakeResponse::json(historyAnswer(1, 1, 12, "new")));
        QTRY_VERIFY(!history->loading());
        QCOMPARE(ids(history->orders()), QStringLiteral("new-12"));

        // The other way round: the older answer after the newer one changes nothing.
        history->search(QStringLiteral("3"));
        history->search(QStringLiteral("34"));
        // Answered requests stay in pending(), so the two new searches bring it to 4: position 2
        // is "3" and position 3 is "34".
        QTRY_COMPARE(rig->server.pending().size(), 4);
        rig->server.pending().at(3)->respond(FakeResponse::json(historyAnswer(1, 1, 34, "new")));
        QTRY_VERIFY(!history->loading());
        rig->server.pending().at(2)->respond(FakeResponse::error(500, "BOOM"));
        // Checks that the stale failure changes nothing once handled.
        QVERIFY(waitUntilIdle(rig->client));
        QCOMPARE(ids(history->orders()), QStringLiteral("new-34"));
        QCOMPARE(history->error(), ShopError::none);
    }

    // A further page of the old filters, answering after the filters changed, is not appended.
    void furtherPageOfOldFiltersIsDropped()
    {
        rig->server.on("GET", kPath, FakeResponse::json(historyAnswer(31, 30)));
        history->load();
        QTRY_VERIFY(!history->loading());
        rig->server.holdAll("GET", kPath);
        history->more();
        QTRY_COMPARE(rig->server.pending().size(), 1);
        history->toggleStatus(OrderStatus::rejected);
        // Checked without waiting: changing a filter gives up the further page at once, even
        // though its request is still unanswered.
        QVERIFY(!history->loadingMore());
        QTRY_COMPARE(rig->server.pending().size(), 2);
        rig->server.pending().at(1)->respond(FakeResponse::json(historyAnswer(2, 2, 1, "rej")));
        QTRY_VERIFY(!history->loading());
        // Released last, when the new list is complete. If this page were appended, the ids would
        // end in h-31.
        rig->server.pending().at(0)->respond(FakeResponse::json(historyAnswer(31, 1, 31)));
        // Checks that the stale page changes nothing once handled.
        QVERIFY(waitUntilIdle(rig->client));
        QCOMPARE(ids(history->orders()), QStringLiteral("rej-1,rej-2"));
    }

    void disposedTellsNobody()
    {
        rig->server.holdAll("GET", kPath);
        history->load();
        QTRY_COMPARE(rig->server.pending().size(), 1);
        // Created after load(), so signals sent when loading starts are not counted; from here on
        // there must be none.
        QSignalSpy changed(history.get(), &HistoryController::changed);
        history->dispose();
        rig->server.pending().at(0)->respond(FakeResponse::json(historyAnswer(1, 1)));
        // Requests are still being held, so one sent by this toggle would stay unanswered and keep
        // the client from becoming idle below.
        history->toggleStatus(OrderStatus::completed);
        // Checks that nothing is told once the answer is handled (and nothing new is sent).
        QVERIFY(waitUntilIdle(rig->client));
        QCOMPARE(changed.size(), 0);
        QVERIFY(history->orders().isEmpty());
    }
};

// The generated .moc is included after the class because its Q_OBJECT declaration is in this .cpp;
// without it the test's meta-object code would be missing at link time.
QTEST_MAIN(HistoryControllerTest)
#include "history_controller_test.moc"
