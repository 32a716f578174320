/*
 * Checks what PosApi sends and how it reads answers, using the real client against a fake server.
 * A table pairs calls with the request they should cause, and one test body runs each row: set the
 * answer, make the call, compare the request. Further tests cover the reading of values, answers
 * of the wrong shape, refusals, repeated reads and the id of the signed-in user. init() makes a
 * new signed-in rig for each test or row, so routes and request counts start afresh.
 */
#include "tests/support/api_call_table.h"
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/counter/data/pos_api.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// A call of the API whose answer the row does not look at.
using Call = std::function<QCoro::Task<>(PosApi&)>;

// The space is deliberate test data: in a path it has to become %20.
const QString org = QStringLiteral("org 1");

} // namespace

// Lets a Call travel through the test table with addColumn() and QFETCH. The macro specialises a
// Qt template, so it must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Call)

class PosApiTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlatformRig> m_rig;

private slots:
    // Qt Test runs this before every test function and, for a test with a table, before every row.
    void init()
    {
        m_rig = std::make_unique<PlatformRig>(ApiClient::Timing{2s, 2s, {10ms, 10ms}});
        m_rig->signIn();
    }

    // Takes the server down with its routes and recorded requests, so a count of 1 in a later test
    // means one request of that test.
    void cleanup() { m_rig.reset(); }

    // Every call goes to its path, with its query and body, and each id as one encoded segment.
    void sendsEachCallAsThePlatformExpects_data()
    {
        addSentCallColumns<Call>();
        // Takes any number of arguments, because the last one may be left out. They are the name,
        // call, method, route, end of the path, query and body, then the answer, given as "[]" for
        // calls that read a list.
        const auto row = [](auto... args) { addSentCallRow<Call>(args...); };
        // The call names no limit, and 100 is expected in the query; the next row passes 200
        // itself.
        row(
            "open orders", [](PosApi& api) { return discardAnswer(api.orders(org, "open")); }, "GET",
            "organizations/{org}/pos/orders", "/pos/orders", "limit=100&scope=open", "none", "[]");
        row(
            "today's orders", [](PosApi& api) { return discardAnswer(api.orders(org, "today", 200)); }, "GET",
            "organizations/{org}/pos/orders", "/pos/orders", "limit=200&scope=today", "none", "[]");
        row(
            "menu", [](PosApi& api) { return discardAnswer(api.menu(org)); }, "GET", "organizations/{org}/pos/menu",
            "/pos/menu", "", "none", "[]");
        row(
            "current shift", [](PosApi& api) { return discardAnswer(api.currentShift(org)); }, "GET",
            "organizations/{org}/pos/shifts/current", "/pos/shifts/current", "", "none");
        row(
            "payment",
            [](PosApi& api) {
                // The slash in "o/7" must arrive as %2F. Sent as it is, it would split the id into
                // two segments and miss the route.
                return discardAnswer(api.run(org, PosApi::orderOperationPath("o/7", u"pay"),
                                             {{"opKey", "op-1"}, {"payments", QJsonArray()}}));
            },
            "POST", "organizations/{org}/pos/orders/{id}/pay", "/pos/orders/o%2F7/pay", "",
            R"({"opKey":"op-1","payments":[]})");
        row(
            "close shift",
            [](PosApi& api) {
                // A bare question mark would end the path and begin the query, so "s?1" becomes
                // "s%3F1". The expected body has countedMinor before opKey because QJsonObject
                // keeps its keys sorted, whatever order they were given in.
                return discardAnswer(
                    api.run(org, PosApi::shiftClosePath("s?1"), {{"opKey", "op-2"}, {"countedMinor", 5}}));
            },
            "POST", "organizations/{org}/pos/shifts/{id}/close", "/pos/shifts/s%3F1/close", "",
            R"({"countedMinor":5,"opKey":"op-2"})");
        row(
            "ready", [](PosApi& api) { return discardAnswer(api.markInStoreReady(org, "o-7")); }, "POST",
            "organizations/{org}/pos/orders/{id}/ready", "/pos/orders/o-7/ready", "", "{}");
        // A split goes either by number of parts or by lines. The choice passed as nullopt is left
        // out of the body altogether, not sent as null.
        row(
            "split by parts", [](PosApi& api) { return discardAnswer(api.splitPreview(org, "o-7", 3, std::nullopt)); },
            "POST", "organizations/{org}/pos/orders/{id}/split-preview", "/pos/orders/o-7/split-preview", "",
            R"({"parts":3})");
        row(
            "split by lines",
            [](PosApi& api) {
                return discardAnswer(api.splitPreview(org, "o-7", std::nullopt, QList<qint64>{31, 32}));
            },
            "POST", "organizations/{org}/pos/orders/{id}/split-preview", "/pos/orders/o-7/split-preview", "",
            R"({"lineIds":[31,32]})");
        row(
            "holds", [](PosApi& api) { return discardAnswer(api.holds(org)); }, "GET", "organizations/{org}/pos/holds",
            "/pos/holds", "", "none", "[]");
        row(
            "hold",
            [](PosApi& api) {
                // The cart and its label are separate arguments, and the body puts the cart under
                // a key of its own.
                return discardAnswer(api.hold(org, "Ali", {{"lines", QJsonArray()}}));
            },
            "POST", "organizations/{org}/pos/holds", "/pos/holds", "", R"({"cart":{"lines":[]},"label":"Ali"})");
        row(
            "take hold", [](PosApi& api) { return discardAnswer(api.takeHold(org, "h 1")); }, "POST",
            "organizations/{org}/pos/holds/{id}/take", "/pos/holds/h%201/take", "", "none");
        row(
            "Z report of today", [](PosApi& api) { return discardAnswer(api.zReport(org)); }, "GET",
            "organizations/{org}/pos/z-report", "/pos/z-report", "", "none");
        // With a date the query carries it; the row above passes none and expects an empty query.
        row(
            "Z report of a day", [](PosApi& api) { return discardAnswer(api.zReport(org, "2026-12-13")); }, "GET",
            "organizations/{org}/pos/z-report", "/pos/z-report", "date=2026-12-13", "none");
    }

    void sendsEachCallAsThePlatformExpects()
    {
        QFETCH(Call, call);
        // The answer must be set before the call is made, since call(api) may send its request at
        // once.
        answerTheRow(m_rig->server);
        PosApi api(m_rig->client);

        const auto outcome = awaited(call(api));
        // Comes before the check of the request, so that a failed call is reported as such.
        QVERIFY2(!outcome->failed(), "the call failed");
        verifyTheSentCall(m_rig->server);
    }

    void readsTheAnswers()
    {
        PosApi api(m_rig->client);
        const QString base = QStringLiteral("organizations/org/");
        // The reader is lenient about types: the number comes as the text "4" and is read as 4,
        // and the second id is a number. That second order has no other field and still counts.
        m_rig->server.on(
            "GET", base + "pos/orders",
            FakeResponse::json(parseJsonValue(R"([{"id": "o-1", "number": "4", "paid": true}, {"id": 2}])")));
        const auto orders = awaited(api.orders("org", "open"));
        QCOMPARE(orders->value->size(), 2);
        QCOMPARE(orders->value->first().number, 4);
        // The first order has paid set to true, which is enough for it not to be open.
        QVERIFY(!orders->value->first().isOpen());

        // Answers are used in this order, one per call: a shift, a null shift, and an object
        // without the key. The last two both mean that no shift is open.
        m_rig->server.onSequence("GET", base + "pos/shifts/current",
                                 {FakeResponse::json(parseJsonValue(R"({"shift": {"id": 7, "expectedMinor": 5000}})")),
                                  FakeResponse::json(parseJsonValue(R"({"shift": null})")),
                                  FakeResponse::json(QJsonObject())});
        // The first star reaches the answer of the call, the second the shift, which is itself
        // optional.
        QCOMPARE((*awaited(api.currentShift("org"))->value)->expectedMinor, 5000);
        QCOMPARE(*awaited(api.currentShift("org"))->value, std::nullopt);
        QCOMPARE(*awaited(api.currentShift("org"))->value, std::nullopt);

        // An answer without a status is read as READY; a status from the server, such as
        // COMPLETED, wins over it.
        m_rig->server.onSequence(
            "POST", base + "pos/orders/{id}/ready",
            {FakeResponse::json(QJsonObject()), FakeResponse::json(parseJsonValue(R"({"status": "COMPLETED"})"))});
        QCOMPARE(*awaited(api.markInStoreReady("org", "o-1"))->value, QStringLiteral("READY"));
        QCOMPARE(*awaited(api.markInStoreReady("org", "o-1"))->value, QStringLiteral("COMPLETED"));

        // The net amount sits inside inStore, not at the top of the answer.
        m_rig->server.on(
            "GET", base + "pos/z-report",
            FakeResponse::json(parseJsonValue(R"({"date": "2026-12-14", "inStore": {"netMinor": 90000}})")));
        QCOMPARE(awaited(api.zReport("org"))->value->netMinor, 90000);

        m_rig->server.on("GET", "item-types",
                         FakeResponse::json(parseJsonValue(R"([{"id": "pizza", "name": "بيتزا"}])")));
        QCOMPARE(awaited(api.itemTypes())->value->first().id, QStringLiteral("pizza"));
        // The rig is signed in, yet this request carries no authorization header: the item types
        // are read without the session.
        QVERIFY(m_rig->server.requests("GET", "/item-types").first().header("authorization").isEmpty());
    }

    // An answer of another shape is an ordinary error, never the platform's ApiException.
    void answersOfTheWrongShapeFailTheCall_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QByteArray>("answer");

        QTest::newRow("orders an object") << Call([](PosApi& api) { return discardAnswer(api.orders("org", "open")); })
                                          << QByteArray("GET") << "organizations/org/pos/orders" << QByteArray("{}");
        // The outer array is right here, but an order's lines are a text, so the fault lies one
        // level down.
        QTest::newRow("order unreadable")
            << Call([](PosApi& api) { return discardAnswer(api.orders("org", "open")); }) << QByteArray("GET")
            << "organizations/org/pos/orders" << QByteArray(R"([{"lines": "x"}])");
        // The first hold is good and the second entry is a text. One bad entry fails the whole
        // list; it is not skipped.
        QTest::newRow("holds with a text")
            << Call([](PosApi& api) { return discardAnswer(api.holds("org")); }) << QByteArray("GET")
            << "organizations/org/pos/holds" << QByteArray(R"([{"id": "h"}, "x"])");
    }

    void answersOfTheWrongShapeFailTheCall()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, route);
        QFETCH(QByteArray, answer);
        m_rig->server.on(method, route, FakeResponse::json(parseJsonValue(answer.constData())));
        PosApi api(m_rig->client);
        const auto outcome = awaited(call(api));
        QVERIFY(outcome->failed());
        // Asks for the type of the error as well, since a call could also fail for another reason,
        // such as a missing route.
        QVERIFY(outcome->errorAs<ApiFormatError>().has_value());
    }

    // Refusals keep the server's status and code; operations are never repeated by the client,
    // reads are.
    void refusalsAndLostAnswersReachTheCaller()
    {
        PosApi api(m_rig->client);
        m_rig->server.on("POST", "organizations/org/pos/orders",
                         FakeResponse::error(409, "TABLE_HAS_OPEN_TAB", "Table 5 has an open tab"));
        const auto refused = awaited(api.run("org", "/orders", {{"opKey", "op-1"}}));
        QCOMPARE(refused->errorAs<ApiException>()->status(), 409);
        QCOMPARE(refused->errorAs<ApiException>()->code(), QStringLiteral("TABLE_HAS_OPEN_TAB"));

        // The body is empty, so there is no code to read and one is made from the status:
        // HTTP_503.
        m_rig->server.on("POST", "organizations/org/pos/orders/{id}/pay", FakeResponse::empty(503));
        const auto unavailable = awaited(api.run("org", PosApi::orderOperationPath("o-1", u"pay"), {}));
        QCOMPARE(unavailable->errorAs<ApiException>()->code(), QStringLiteral("HTTP_503"));
        // Exactly one request: repeating a payment by itself could carry it out twice.
        QCOMPARE(m_rig->server.count("POST", "/organizations/org/pos/orders/o-1/pay"), 1);

        // The connection closes before the answer is complete, so the caller gets status 0. It
        // cannot know whether the lines were added, which is why the client leaves any repeat to
        // the caller.
        m_rig->server.on("POST", "organizations/org/pos/orders/{id}/lines", FakeResponse::closeMidway());
        const auto dropped = awaited(api.run("org", PosApi::orderOperationPath("o-1", u"lines"), {}));
        QCOMPARE(dropped->errorAs<ApiException>()->status(), 0);
        QCOMPARE(m_rig->server.count("POST", "/organizations/org/pos/orders/o-1/lines"), 1);

        // A read changes nothing, so the client may repeat it: the 503 is followed by a second
        // request, and the caller sees just the list with one hold.
        m_rig->server.onSequence("GET", "organizations/org/pos/holds",
                                 {FakeResponse::empty(503), FakeResponse::json(QJsonArray{QJsonObject{{"id", "h1"}}})});
        QCOMPARE(awaited(api.holds("org"))->value->size(), 1);
        QCOMPARE(m_rig->server.count("GET", "/organizations/org/pos/holds"), 2);
    }

    void knowsTheSignedInUser()
    {
        // Made without a session store, the API has nowhere to look up the user.
        QCOMPARE(PosApi(m_rig->client).currentUserId(), std::nullopt);
        const PosApi api(m_rig->client, m_rig->store);
        // Signing in through the rig leaves no user id in the store, so there is still none to
        // give.
        QCOMPARE(api.currentUserId(), std::nullopt);
        m_rig->store.writeProfile({{"phone", "0555123456"}});
        // A profile without an id counts as no user; the phone does not stand in for it.
        QCOMPARE(api.currentUserId(), std::nullopt);
        m_rig->store.writeProfile({{"id", "u-42"}, {"phone", "0555123456"}});
        // The same api object sees the new profile, so the id is looked up at each call and not
        // kept from construction.
        QCOMPARE(api.currentUserId(), QStringLiteral("u-42"));
        // Let the session store finish writing behind.
        awaited(m_rig->store.reload());
        QCOMPARE(api.currentUserId(), QStringLiteral("u-42"));
    }
};

// No widgets are used here, so a QCoreApplication without a display is enough.
QTEST_GUILESS_MAIN(PosApiTest)
#include "pos_api_test.moc"
