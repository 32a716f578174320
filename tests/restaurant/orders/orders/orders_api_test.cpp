/*
 * Runs OrdersApi through a real client against a fake platform and checks both sides of each
 * exchange: the request the platform recorded and what the caller got back. The table tests name a
 * call as text; `invoke` turns the name into the API call and flattens the decoded answer into one
 * string, so reads, order changes and calls without a result share one comparison. Rows must
 * therefore use names that `invoke` knows. Each table row builds its own Rig, already signed in,
 * and registers its routes before calling, so recorded requests never mix between rows. The later
 * tests call the API directly, because they need filters or the decoded orders themselves.
 */
#include "tests/restaurant/orders/orders/order_poll_fixture.h"
#include "tests/support/api_outcome.h"
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "tests/support/settle.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/domain/adjust_choice.h"
#include "velmora_restaurant/orders/domain/reject_choice.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// Ids with characters that would end a path segment unless encoded.
const QString kRestaurant = QStringLiteral("rest 7?x");
// Unencoded, the '?' would start the query and the '#' a fragment, so the action after the id
// would drop out of the path.
const QString kOrder = QStringLiteral("ord?9#x");

// Stands in a status column for "the platform never answers". It is negative so that it cannot
// collide with a real HTTP status.
constexpr int kHold = -1;

// Short limits keep the failure rows quick. A read that is never answered takes three attempts of
// 300 ms with two pauses of 30 ms, so about 960 ms.
ApiClient::Timing fastTiming()
{
    ApiClient::Timing timing;
    timing.requestTimeout = 300ms;
    // The number of delays sets the number of attempts: two delays mean one first try and two
    // retries, the 3 requests that errorsPassThrough expects of a read.
    timing.readRetryDelays = {30ms, 30ms};
    return timing;
}

QJsonValue ordersApiJson(const QByteArray& text)
{
    // The brackets make a bare value a valid document, and `first()` takes it out again. Text that
    // does not parse leaves an empty array and so an undefined value, which equals no real body.
    return QJsonDocument::fromJson('[' + text + ']').array().first();
}

QJsonObject orderJson(const QString& id, const QString& status)
{
    // Only the id and status vary, and these are what the summed-up answers show. Without a
    // readable status an order is refused as a format error.
    return QJsonObject{{"id", id}, {"number", 1042}, {"type", "DELIVERY"}, {"status", status}, {"totalMinor", 150000}};
}

// Every order endpoint of the fake platform, with a plausible answer.
void serveAll(FakePlatform& server)
{
    // The answer has two different ids so that their order can be checked as well as their
    // presence.
    server.on("GET", "/organizations/{id}/orders",
              FakeResponse::json(QJsonArray{orderJson("o-1", "PLACED"), orderJson("o-2", "READY")}));
    // The total (31) differs from the number of orders on the page (1), so a total counted from
    // the list would be noticed.
    server.on("GET", "/organizations/{id}/orders-history",
              FakeResponse::json(QJsonObject{{"total", 31}, {"orders", QJsonArray{orderJson("h-1", "COMPLETED")}}}));
    // All five answer with the same ACCEPTED order, even for a reject. The expected texts thus
    // show that the answer was decoded, not what the action did to an order.
    for (const char* action : {"accept", "reject", "ready", "dispatch", "extend-prep"})
        server.on("POST", QStringLiteral("/orders/{id}/") + action, FakeResponse::json(orderJson("o-1", "ACCEPTED")));
    server.on("POST", "/orders/{id}/adjust", FakeResponse::json(QJsonObject{{"ok", true}, {"removedMinor", 35000}}));
    // These calls give the caller no value, so a 204 without a body has to count as success.
    for (const char* action : {"complete", "own-delivery-answer", "own-out", "own-delivered", "customer-complaint"})
        server.on("POST", QStringLiteral("/orders/{id}/") + action, FakeResponse::empty(204));
}

QString ids(const QList<Order>& orders)
{
    // Keeps the order of the list. An empty list gives an empty text, which is why some expected
    // answers end in a space, such as "orders ".
    QStringList list;
    for (const Order& order : orders)
        list << order.id;
    return list.join(u',');
}

// Calls one endpoint by name and sums its decoded answer up as text.
QCoro::Task<QString> invoke(OrdersApi* api, QString call)
{
    // `call` is taken by value, so the coroutine keeps its own copy across each wait. `api` is
    // only a pointer and has to outlive the task.
    if (call == u"orders") {
        auto task = api->orders(kRestaurant);
        co_return "orders " + ids(co_await std::move(task));
    }
    if (call == u"history") {
        // No filter and no offset are passed, so the endpoint row also pins the defaults, limit=30
        // and offset=0. Filters are covered by historyQuery.
        auto task = api->history(kRestaurant, std::nullopt, std::nullopt, std::nullopt, {});
        const OrderHistoryPage page = co_await std::move(task);
        co_return QStringLiteral("history %1 ").arg(page.total) + ids(page.orders);
    }
    // Holds whichever of the five calls that answer with an order was chosen, so that awaiting and
    // summing up are written once. It stays empty for any other name.
    std::optional<QCoro::Task<Order>> orderCall;
    if (call == u"accept")
        orderCall.emplace(api->accept(kOrder, 20));
    else if (call == u"reject")
        orderCall.emplace(
            api->reject(kOrder, RejectChoice::make(RejectReason::outOfStock, " Plus de frik ")->toBody()));
    else if (call == u"ready")
        orderCall.emplace(api->ready(kOrder));
    else if (call == u"dispatch")
        orderCall.emplace(api->dispatch(kOrder));
    else if (call == u"extendPrep")
        orderCall.emplace(api->extendPrep(kOrder, 10));
    // An empty optional means the name belongs to a later group, so control goes on to the next
    // checks.
    if (orderCall) {
        const Order order = co_await std::move(*orderCall);
        co_return "order " + order.id + ' ' + order.statusCode;
    }
    if (call == u"adjust") {
        auto task = api->adjust(kOrder, AdjustChoice(12, 2, AdjustReason::unavailable, "plus de lben").toBody());
        const QJsonObject answer = co_await std::move(task);
        // The compact form has no spaces or line breaks, so the table can hold the answer as one
        // fixed text. An empty answer shows as "adjust {}".
        co_return "adjust " + QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    }
    // The same pattern for the calls without a result; success is all there is to report, hence
    // the fixed "done".
    std::optional<QCoro::Task<>> voidCall;
    if (call == u"complete")
        voidCall.emplace(api->complete(kOrder));
    else if (call == u"ownDeliveryYes")
        voidCall.emplace(api->ownDeliveryAnswer(kOrder, true));
    else if (call == u"ownDeliveryNo")
        voidCall.emplace(api->ownDeliveryAnswer(kOrder, false));
    else if (call == u"ownOut")
        voidCall.emplace(api->ownOut(kOrder));
    else if (call == u"ownDelivered")
        voidCall.emplace(api->ownDelivered(kOrder));
    else if (call == u"complainAboutCustomer")
        voidCall.emplace(api->complainAboutCustomer(kOrder, "CUSTOMER_ABSENT"));
    // A misspelt name in a row must not end as "done". A new endpoint needs a branch above before
    // a row can use it.
    if (!voidCall)
        throw std::logic_error("unknown call in a test table");
    co_await std::move(*voidCall);
    co_return QStringLiteral("done");
}

// The order API over a real client against the fake platform, signed in as A1.
struct Rig : PlatformRig
{
    // Initialised after the base class, so the inherited client already exists when the API is
    // built on it.
    OrdersApi api{client};

    explicit Rig(ApiClient::Timing timing = fastTiming()) : PlatformRig(std::move(timing))
    {
        // Signing in comes before any call, so that requests carry the "Bearer A1" header the
        // endpoint rows look for.
        signIn(Tokens{"A1", "R1"});
    }

    // The coroutine works on this rig's `api`, so the rig has to stay alive until the outcome is
    // in.
    std::shared_ptr<Outcome<QString>> call(const QString& name) { return start(invoke(&api, name)); }
};

// Lists the query as "key=value" texts in the order sent, so comparing the lists checks the order
// too.
QStringList queryItems(const RecordedRequest& request)
{
    QStringList items;
    // Splitting comes before decoding, so an encoded '&' inside a value shows up within one item
    // and not as a second one.
    for (const auto& [key, value] : request.query.queryItems(QUrl::FullyDecoded))
        items << key + u'=' + value;
    return items;
}

} // namespace

// Qt Test pairs each test with the function of the same name ending in `_data` and runs the test
// once per row. A QFETCH has to name a column and its exact type.
class OrdersApiTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each endpoint: method, path (ids as single segments), query, body, token, and its decoded answer.
    void endpoints_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("query");
        QTest::addColumn<QByteArray>("body"); // empty: no body at all
        QTest::addColumn<bool>("auth");
        QTest::addColumn<QString>("answer");
        // Ids stand here in plain form because the recorded path is compared decoded. An id cut at
        // its '?' would give a different path.
        const QString r = "/organizations/" + kRestaurant;
        const QString o = "/orders/" + kOrder;
        auto row = [](const char* call, const char* method, const QString& path, const QStringList& query,
                      const QByteArray& body, bool auth, const QString& answer) {
            QTest::newRow(call) << QString(call) << QByteArray(method) << path << query << body << auth << answer;
        };
        // The poll states its limit itself: the caller passed only the restaurant.
        row("orders", "GET", r + "/orders", {"limit=100"}, {}, true, "orders o-1,o-2");
        row("history", "GET", r + "/orders-history", {"limit=30", "offset=0"}, {}, true, "history 31 h-1");
        row("accept", "POST", o + "/accept", {}, R"({"prepMinutes":20})", true, "order o-1 ACCEPTED");
        // The note went in as " Plus de frik " and is expected without the outer spaces. The
        // platform's code for the reason replaces the enum value.
        row("reject", "POST", o + "/reject", {}, R"({"note":"Plus de frik","reasonCode":"OUT_OF_STOCK"})", true,
            "order o-1 ACCEPTED");
        row("ready", "POST", o + "/ready", {}, {}, true, "order o-1 ACCEPTED");
        row("complete", "POST", o + "/complete", {}, {}, true, "done");
        row("dispatch", "POST", o + "/dispatch", {}, {}, true, "order o-1 ACCEPTED");
        row("extendPrep", "POST", o + "/extend-prep", {}, R"({"minutes":10})", true, "order o-1 ACCEPTED");
        row("adjust", "POST", o + "/adjust", {},
            R"({"note":"plus de lben","reasonCode":"UNAVAILABLE","removals":[{"lineId":12,"quantity":2}]})", true,
            R"(adjust {"ok":true,"removedMinor":35000})");
        row("ownDeliveryYes", "POST", o + "/own-delivery-answer", {}, R"({"answer":"YES"})", true, "done");
        row("ownDeliveryNo", "POST", o + "/own-delivery-answer", {}, R"({"answer":"NO"})", true, "done");
        row("ownOut", "POST", o + "/own-out", {}, {}, true, "done");
        row("ownDelivered", "POST", o + "/own-delivered", {}, {}, true, "done");
        // The caller gives only the reason; "by" is added by the API.
        row("complainAboutCustomer", "POST", o + "/customer-complaint", {},
            R"({"by":"RESTAURANT","reason":"CUSTOMER_ABSENT"})", true, "done");
    }
    void endpoints()
    {
        QFETCH(QString, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QStringList, query);
        QFETCH(QByteArray, body);
        QFETCH(bool, auth);
        QFETCH(QString, answer);
        Rig rig;
        serveAll(rig.server);
        auto outcome = rig.call(call);
        VM_AWAIT(outcome);
        // Checked before the value is read, since a failed call has no value to dereference.
        // QCOMPARE leaves the test on a mismatch.
        QCOMPARE(failureOf(outcome), "ok");
        QCOMPARE(*outcome->value, answer);

        // Takes every recorded request, not just those of the expected route, so a stray extra
        // call fails the count.
        const QList<RecordedRequest> sent = rig.server.requests();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, method);
        QCOMPARE(sent[0].path, path);
        QCOMPARE(queryItems(sent[0]), query);
        // Without an expected body not a single byte may be sent, not even "{}". Otherwise parsed
        // JSON is compared, so member order and spacing do not matter.
        if (body.isEmpty())
            QCOMPARE(sent[0].body, QByteArray());
        else
            QCOMPARE(sent[0].json(), ordersApiJson(body));
        QCOMPARE(sent[0].header("Authorization"), auth ? QByteArray("Bearer A1") : QByteArray());
    }

    void historyQuery_data()
    {
        QTest::addColumn<std::optional<QString>>("from");
        QTest::addColumn<std::optional<QString>>("to");
        QTest::addColumn<std::optional<qint64>>("number");
        QTest::addColumn<QList<OrderStatus>>("statuses");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QStringList>("query");
        const std::optional<QString> none;
        QTest::newRow("no filter") << none << none << std::optional<qint64>() << QList<OrderStatus>{} << 0
                                   << QStringList{"limit=30", "offset=0"};
        // Ready and completed go in, COMPLETED,READY comes out: the codes are sorted as text, so
        // the same choice gives the same query whatever order it was made in.
        QTest::newRow("statuses sorted") << none << none << std::optional<qint64>()
                                         << QList<OrderStatus>{OrderStatus::ready, OrderStatus::completed} << 0
                                         << QStringList{"status=COMPLETED,READY", "limit=30", "offset=0"};
        // The items are compared as a list, so this row fixes their sequence: status, from, to,
        // number, limit, offset.
        QTest::newRow("every filter in order")
            << std::optional<QString>("2026-05-01") << std::optional<QString>("2026-05-14") << std::optional<qint64>(42)
            << QList<OrderStatus>{OrderStatus::rejected, OrderStatus::cancelled} << 30
            << QStringList{"status=CANCELLED,REJECTED",
                           "from=2026-05-01",
                           "to=2026-05-14",
                           "number=42",
                           "limit=30",
                           "offset=30"};
        // The API neither swaps the two days nor refuses them; the range travels exactly as given.
        QTest::newRow("a range backwards is sent as chosen")
            << std::optional<QString>("2026-05-14") << std::optional<QString>("2026-05-01") << std::optional<qint64>()
            << QList<OrderStatus>{} << 0 << QStringList{"from=2026-05-14", "to=2026-05-01", "limit=30", "offset=0"};
        // Of ready, other, ready only one READY remains. The number gets no such filtering: -5 is
        // sent as it is.
        QTest::newRow("duplicates and unknown left out")
            << none << none << std::optional<qint64>(-5)
            << QList<OrderStatus>{OrderStatus::ready, OrderStatus::other, OrderStatus::ready} << 0
            << QStringList{"status=READY", "number=-5", "limit=30", "offset=0"};
        // A day text can never add members to the query.
        QTest::newRow("odd day text stays one value")
            << std::optional<QString>("2026-05-01&limit=1000") << none << std::optional<qint64>()
            << QList<OrderStatus>{} << 0 << QStringList{"from=2026-05-01&limit=1000", "limit=30", "offset=0"};
    }
    void historyQuery()
    {
        QFETCH(std::optional<QString>, from);
        QFETCH(std::optional<QString>, to);
        QFETCH(std::optional<qint64>, number);
        QFETCH(QList<OrderStatus>, statuses);
        QFETCH(int, offset);
        QFETCH(QStringList, query);
        Rig rig;
        serveAll(rig.server);
        // Called directly because `invoke` passes no filters. The plain id "r1" keeps encoding out
        // of this test.
        auto outcome = start(rig.api.history("r1", from, to, number, statuses, offset));
        VM_AWAIT(outcome);
        QVERIFY(!outcome->failed());
        const auto sent = rig.server.requests("GET", "/organizations/r1/orders-history");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(queryItems(sent[0]), query);
    }

    // What each reading endpoint accepts as its answer; anything else is a format error, never an
    // ApiException and never a partial success.
    void answerShapes_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QByteArray>("answer");
        // "format" is the text for an answer that arrived but could not be read as what the call
        // expects.
        QTest::addColumn<QString>("expected"); // the summed-up answer, or the failure
        auto row = [](const char* tag, const char* call, const char* method, const char* route, const char* answer,
                      const char* expected) {
            QTest::newRow(tag) << QString(call) << QByteArray(method) << QString(route) << QByteArray(answer)
                               << QString::fromUtf8(expected);
        };
        const char* orders = "/organizations/{id}/orders";
        row("orders empty", "orders", "GET", orders, "[]", "orders ");
        row("orders in server order", "orders", "GET", orders,
            R"([{"id": "b", "type": "PICKUP", "status": "READY"}, {"id": "a", "type": "TABLE", "status": "PLACED"}])",
            "orders b,a");
        row("orders an object", "orders", "GET", orders, R"({"orders": []})", "format");
        row("orders element not an object", "orders", "GET", orders, R"(["a"])", "format");
        // The second order has no status. The first is fine, yet the whole poll fails instead of
        // coming back one order short.
        row("orders one unreadable", "orders", "GET", orders,
            R"([{"id": "a", "type": "PICKUP", "status": "READY"}, {"id": "b", "type": "PICKUP"}])", "format");
        // An amount sent as text is not converted, even when it looks like a number.
        row("orders total as text", "orders", "GET", orders,
            R"([{"id": "a", "type": "PICKUP", "status": "READY", "totalMinor": "100"}])", "format");
        row("orders not JSON", "orders", "GET", orders, "<html>", "format");
        // A long answer is read on the client's reading thread; its fault reaches the caller all
        // the same.
        QJsonArray longPoll = demoOrderPoll(QDateTime::currentDateTimeUtc());
        // Long notes make a hundred orders an answer too long to read in place.
        for (qsizetype i = 0; i < longPoll.size(); ++i) {
            // `toObject()` gives a copy, so the changed order has to be written back into the
            // array. With 2,000 characters each, the notes alone come to 200,000 for the hundred
            // orders.
            QJsonObject order = longPoll[i].toObject();
            order.insert("note", QString(2000, u'n'));
            longPoll[i] = order;
        }
        // The fault sits in the last order, so it is found only when the long answer is read to
        // its end.
        QJsonObject unreadable = longPoll.last().toObject();
        unreadable.remove("status");
        longPoll[longPoll.size() - 1] = unreadable;
        const QByteArray longAnswer = QJsonDocument(longPoll).toJson();
        // Guards the row itself: if the in-place limit grew past this answer, the row would
        // quietly stop covering the reading thread.
        QVERIFY(longAnswer.size() > ApiClient::readInPlaceBytes);
        QTest::newRow("orders long, one unreadable")
            << QString("orders") << QByteArray("GET") << QString(orders) << longAnswer << QString("format");

        row("history a list", "history", "GET", "/organizations/{id}/orders-history", "[]", "format");
        // Missing members count as no results: total 0 and no orders, hence the text "history 0 ".
        row("history empty", "history", "GET", "/organizations/{id}/orders-history", "{}", "history 0 ");

        // A call that returns an order needs a readable one, so both an empty object and an empty
        // body are errors, unlike adjust below, which takes an empty body as an empty object.
        row("accept answer not an order", "accept", "POST", "/orders/{id}/accept", "{}", "format");
        row("accept answer empty", "accept", "POST", "/orders/{id}/accept", "", "format");
        row("adjust answer empty", "adjust", "POST", "/orders/{id}/adjust", "", "adjust {}");
        // Answers that are not used take any JSON; one that is not JSON (a captive portal's page)
        // did not come from the platform, so the call did not reach it.
        row("complete answered nothing", "complete", "POST", "/orders/{id}/complete", "", "done");
        row("complete answered a page", "complete", "POST", "/orders/{id}/complete", "<html>login</html>", "format");
        row("own delivery answered a list", "ownDeliveryYes", "POST", "/orders/{id}/own-delivery-answer", "[]", "done");
        row("own delivery answered a page", "ownDeliveryYes", "POST", "/orders/{id}/own-delivery-answer",
            "<html>login</html>", "format");
        row("complaint answered text", "complainAboutCustomer", "POST", "/orders/{id}/customer-complaint", "OK",
            "format");
        // The status in this answer is not looked at; being JSON is enough.
        row("own out answered an object", "ownOut", "POST", "/orders/{id}/own-out", R"({"status": "PICKED_UP"})",
            "done");
    }
    void answerShapes()
    {
        QFETCH(QString, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, route);
        QFETCH(QByteArray, answer);
        QFETCH(QString, expected);
        Rig rig;
        // An empty text in the table stands for a 200 without a body. Everything else goes out
        // labelled as JSON, even the HTML page, so the content has to give the fault away.
        rig.server.on(method, route,
                      answer.isEmpty() ? FakeResponse::empty(200) : FakeResponse::raw(200, answer, "application/json"));
        auto outcome = rig.call(call);
        VM_AWAIT(outcome);
        // One column serves both results: the failure's text if the call failed, otherwise the
        // summed-up answer.
        QCOMPARE(outcome->failed() ? failureOf(outcome) : *outcome->value, expected);
    }

    // Failures of the exchange reach the caller as the client's ApiException, unchanged; reads are
    // retried by the client on a busy server, writes go out once.
    void errorsPassThrough_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("requests");
        // One attempt plus the two retries of fastTiming gives 3 requests. The 500 in the next row
        // is not retried and gives 1.
        QTest::newRow("orders 503 retried")
            << "orders" << QByteArray("GET") << "/organizations/{id}/orders" << 503 << "HTTP_503"
            << "ApiException 503 HTTP_503" << 3;
        QTest::newRow("orders 500") << "orders" << QByteArray("GET") << "/organizations/{id}/orders" << 500
                                    << "INTERNAL"
                                    << "ApiException 500 INTERNAL" << 1;
        // Each attempt runs into the 300 ms timeout. Status 0 marks a failure without an HTTP
        // answer.
        QTest::newRow("orders no answer")
            << "orders" << QByteArray("GET") << "/organizations/{id}/orders" << kHold << ""
            << "ApiException 0 NETWORK" << 3;
        QTest::newRow("accept 409") << "accept" << QByteArray("POST") << "/orders/{id}/accept" << 409 << "ORDER_STATE"
                                    << "ApiException 409 ORDER_STATE" << 1;
        QTest::newRow("accept 503 sent once")
            << "accept" << QByteArray("POST") << "/orders/{id}/accept" << 503 << "HTTP_503"
            << "ApiException 503 HTTP_503" << 1;
        QTest::newRow("extend limit") << "extendPrep" << QByteArray("POST") << "/orders/{id}/extend-prep" << 409
                                      << "PREP_EXTENSION_LIMIT"
                                      << "ApiException 409 PREP_EXTENSION_LIMIT" << 1;
        // A timed-out write may still have reached the platform, so it is not repeated: 1 request
        // against the 3 of the held read above.
        QTest::newRow("reject no answer") << "reject" << QByteArray("POST") << "/orders/{id}/reject" << kHold << ""
                                          << "ApiException 0 NETWORK" << 1;
        QTest::newRow("complete 403") << "complete" << QByteArray("POST") << "/orders/{id}/complete" << 403
                                      << "FORBIDDEN"
                                      << "ApiException 403 FORBIDDEN" << 1;
        QTest::newRow("own delivery 409")
            << "ownDeliveryNo" << QByteArray("POST") << "/orders/{id}/own-delivery-answer" << 409 << "ALREADY_ANSWERED"
            << "ApiException 409 ALREADY_ANSWERED" << 1;
        QTest::newRow("complaint 422") << "complainAboutCustomer" << QByteArray("POST")
                                       << "/orders/{id}/customer-complaint" << 422 << "TOO_LATE"
                                       << "ApiException 422 TOO_LATE" << 1;
        QTest::newRow("adjust 400") << "adjust" << QByteArray("POST") << "/orders/{id}/adjust" << 400
                                    << "INVALID_QUANTITY"
                                    << "ApiException 400 INVALID_QUANTITY" << 1;
    }
    void errorsPassThrough()
    {
        QFETCH(QString, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, route);
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        QFETCH(int, requests);
        Rig rig;
        // With kHold the code column has no use, which is why those rows leave it empty.
        rig.server.on(method, route, status == kHold ? FakeResponse::hold() : FakeResponse::error(status, code, "no"));
        auto outcome = rig.call(call);
        VM_AWAIT(outcome);
        QCOMPARE(failureOf(outcome), expected);
        QVERIFY(waitUntilIdle(rig.client)); // a wrong extra attempt would still be under way
        QCOMPARE(rig.server.requests().size(), requests);
    }

    // A platform that sends far more orders than asked for: the poll reads the first 100, as they
    // are, and builds nothing of the rest, which need not even be readable.
    void pollReadsOnlyTheAskedOrders_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QJsonArray>("expected");
        QJsonArray many = demoOrderPoll(QDateTime::currentDateTimeUtc(), 2500);
        // Separators and brackets inside texts, around the cut, must not end an order.
        for (const int i : {0, 98, 99, 100}) {
            // With a limit of 100, index 99 is the last order kept and 100 the first one dropped,
            // so the awkward text lies on both sides of the cut.
            QJsonObject order = many[i].toObject();
            order["note"] = QStringLiteral("a, ] } \" [ { \\ \",");
            many[i] = order;
        }
        QJsonArray first;
        for (int i = 0; i < OrdersApi::pollLimit; ++i)
            first.append(many[i]);
        // Indented here and compact below, so the cut is tried both with line breaks and spaces
        // between orders and with none.
        const QByteArray whole = QJsonDocument(many).toJson(QJsonDocument::Indented);
        QTest::newRow("2,500 orders") << whole << first;
        const QByteArray head = QJsonDocument(first).toJson(QJsonDocument::Compact);
        // Drops the closing bracket and goes on with broken JSON. Parsing the document as a whole
        // would fail, so this passes only if reading ends after the hundredth order.
        QTest::newRow("an unreadable rest") << head.first(head.size() - 1) + ",{\"id\": [}, garbage" << first;
        // Here the array closes right after the last wanted order, so there is nothing to cut off.
        QTest::newRow("exactly the limit") << head << first;
    }

    void pollReadsOnlyTheAskedOrders()
    {
        QFETCH(QByteArray, body);
        QFETCH(QJsonArray, expected);
        // The bound on one attempt covers reading the whole answer: a few MB under the sanitizers on
        // a machine running more tests than it has cores takes longer than the short bound of the
        // other tests, and a timed-out read is not what this test is about.
        ApiClient::Timing timing = fastTiming();
        // Only the limit per attempt goes back to the client's default; the retry delays stay
        // short.
        timing.requestTimeout = ApiClient::Timing{}.requestTimeout;
        Rig rig(timing);
        rig.server.on("GET", "/organizations/{id}/orders", FakeResponse::raw(200, body, "application/json"));
        auto outcome = start(rig.api.orders("r1"));
        VM_AWAIT(outcome);
        QVERIFY(!outcome->failed());
        // Checked before the loop, which would otherwise index past the end of a shorter list.
        QCOMPARE(outcome->value->size(), OrdersApi::pollLimit);
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(outcome->value->at(i), Order::fromJson(expected[i].toObject()));
    }

    // A full poll of the demo restaurant travels and reads like the real one.
    void demoPollThroughTheClient()
    {
        Rig rig;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // The default count of 100 equals the poll's limit, so a full poll passes without being
        // cut.
        const QJsonArray poll = demoOrderPoll(now);
        rig.server.on("GET", "/organizations/{id}/orders", FakeResponse::json(poll));
        auto outcome = start(rig.api.orders("rest-dar-el-bahdja"));
        VM_AWAIT(outcome);
        QVERIFY(!outcome->failed());
        QCOMPARE(outcome->value->size(), 100);
        for (int i = 0; i < poll.size(); ++i)
            QCOMPARE(outcome->value->at(i), Order::fromJson(poll[i].toObject()));
    }
};

// The tests need an event loop for network and timers but no GUI, so a core application is enough.
// The generated moc code is included below because the Q_OBJECT class is declared in this source
// file.
QTEST_GUILESS_MAIN(OrdersApiTest)
#include "orders_api_test.moc"
