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

QJsonValue parse(const char* json)
{
    return QJsonDocument::fromJson(QByteArray("[") + json + "]").array().first();
}

template <class T> QCoro::Task<> discard(QCoro::Task<T> task)
{
    co_await std::move(task);
}

// A call of the API whose answer the row does not look at.
using Call = std::function<QCoro::Task<>(PosApi&)>;

const QString org = QStringLiteral("org 1");

} // namespace

Q_DECLARE_METATYPE(Call)

class PosApiTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlatformRig> m_rig;

    template <class T> std::shared_ptr<Outcome<T>> run(QCoro::Task<T> task)
    {
        auto outcome = start(std::move(task));
        [&] { VM_AWAIT(outcome); }();
        return outcome;
    }

private slots:
    void init()
    {
        m_rig = std::make_unique<PlatformRig>(ApiClient::Timing{2s, 2s, {10ms, 10ms}});
        m_rig->signIn();
    }

    void cleanup() { m_rig.reset(); }

    // Every call goes to its path, with its query and body, and each id as one encoded segment.
    void sendsEachCallAsThePlatformExpects_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QByteArray>("encodedPath");
        QTest::addColumn<QString>("query");
        // "none": no body and no content type.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("answer");

        const auto row = [](const char* name, Call call, const char* method, const char* route, const char* path,
                            const char* query, const char* body, const char* answer = "{}") {
            QTest::newRow(name) << call << QByteArray(method) << QString::fromUtf8(route)
                                << QByteArray("/v1/organizations/org%201") + path << QString::fromUtf8(query)
                                << QByteArray(body) << QByteArray(answer);
        };
        row(
            "open orders", [](PosApi& api) { return discard(api.orders(org, "open")); }, "GET",
            "organizations/{org}/pos/orders", "/pos/orders", "limit=100&scope=open", "none", "[]");
        row(
            "today's orders", [](PosApi& api) { return discard(api.orders(org, "today", 200)); }, "GET",
            "organizations/{org}/pos/orders", "/pos/orders", "limit=200&scope=today", "none", "[]");
        row(
            "menu", [](PosApi& api) { return discard(api.menu(org)); }, "GET", "organizations/{org}/pos/menu",
            "/pos/menu", "", "none", "[]");
        row(
            "current shift", [](PosApi& api) { return discard(api.currentShift(org)); }, "GET",
            "organizations/{org}/pos/shifts/current", "/pos/shifts/current", "", "none");
        row(
            "payment",
            [](PosApi& api) {
                return discard(api.run(org, PosApi::orderOperationPath("o/7", u"pay"),
                                       {{"opKey", "op-1"}, {"payments", QJsonArray()}}));
            },
            "POST", "organizations/{org}/pos/orders/{id}/pay", "/pos/orders/o%2F7/pay", "",
            R"({"opKey":"op-1","payments":[]})");
        row(
            "close shift",
            [](PosApi& api) {
                return discard(api.run(org, PosApi::shiftClosePath("s?1"), {{"opKey", "op-2"}, {"countedMinor", 5}}));
            },
            "POST", "organizations/{org}/pos/shifts/{id}/close", "/pos/shifts/s%3F1/close", "",
            R"({"countedMinor":5,"opKey":"op-2"})");
        row(
            "ready", [](PosApi& api) { return discard(api.markInStoreReady(org, "o-7")); }, "POST",
            "organizations/{org}/pos/orders/{id}/ready", "/pos/orders/o-7/ready", "", "{}");
        row(
            "split by parts", [](PosApi& api) { return discard(api.splitPreview(org, "o-7", 3, std::nullopt)); },
            "POST", "organizations/{org}/pos/orders/{id}/split-preview", "/pos/orders/o-7/split-preview", "",
            R"({"parts":3})");
        row(
            "split by lines",
            [](PosApi& api) {
                return discard(api.splitPreview(org, "o-7", std::nullopt, QList<qint64>{31, 32}));
            },
            "POST", "organizations/{org}/pos/orders/{id}/split-preview", "/pos/orders/o-7/split-preview", "",
            R"({"lineIds":[31,32]})");
        row(
            "holds", [](PosApi& api) { return discard(api.holds(org)); }, "GET", "organizations/{org}/pos/holds",
            "/pos/holds", "", "none", "[]");
        row(
            "hold",
            [](PosApi& api) {
                return discard(api.hold(org, "Ali", {{"lines", QJsonArray()}}));
            },
            "POST", "organizations/{org}/pos/holds", "/pos/holds", "", R"({"cart":{"lines":[]},"label":"Ali"})");
        row(
            "take hold", [](PosApi& api) { return discard(api.takeHold(org, "h 1")); }, "POST",
            "organizations/{org}/pos/holds/{id}/take", "/pos/holds/h%201/take", "", "none");
        row(
            "Z report of today", [](PosApi& api) { return discard(api.zReport(org)); }, "GET",
            "organizations/{org}/pos/z-report", "/pos/z-report", "", "none");
        row(
            "Z report of a day", [](PosApi& api) { return discard(api.zReport(org, "2026-12-13")); }, "GET",
            "organizations/{org}/pos/z-report", "/pos/z-report", "date=2026-12-13", "none");
        row(
            "settings", [](PosApi& api) { return discard(api.settings(org)); }, "GET",
            "organizations/{org}/kitchen/settings", "/kitchen/settings", "", "none");
        row(
            "save settings", [](PosApi& api) { return discard(api.putSettings(org, PosSettings())); }, "PUT",
            "organizations/{org}/kitchen/settings", "/kitchen/settings", "",
            R"({"baseMinutes":15,"copies":{"delivery":1,"kitchen":1,"sale":1},"footer":"","groupSimilarItems":false,)"
            R"("kitchenCapacity":6,"kitchenMode":"KDS","lateMinutes":15,"maxCashierDiscountAmountMinor":0,)"
            R"("maxCashierDiscountPercent":10,"maxConcurrentOnline":0,"notifyWaiterReady":true,"showLogo":false,)"
            R"("warnMinutes":8})");
        row(
            "continuous numbering", [](PosApi& api) { return discard(api.putNumbering(org, true)); }, "PUT",
            "organizations/{org}/kitchen/numbering", "/kitchen/numbering", "", R"({"reset":"CONTINUOUS"})");
        row(
            "daily numbering", [](PosApi& api) { return discard(api.putNumbering(org, false)); }, "PUT",
            "organizations/{org}/kitchen/numbering", "/kitchen/numbering", "", R"({"reset":"DAILY"})");
        row(
            "table board", [](PosApi& api) { return discard(api.tableBoard(org)); }, "GET",
            "organizations/{org}/table-orders/board", "/table-orders/board", "", "none");
        row(
            "table choices", [](PosApi& api) { return discard(api.tableChoices(org)); }, "GET",
            "organizations/{org}/table-orders/tables", "/table-orders/tables", "", "none", "[]");
        row(
            "table menu", [](PosApi& api) { return discard(api.tableMenu(org)); }, "GET",
            "organizations/{org}/table-orders/menu", "/table-orders/menu", "", "none", "[]");
        row(
            "place table order",
            [](PosApi& api) {
                return discard(api.placeTable(org, {{"opKey", "op-3"}, {"tableLabel", "5"}}));
            },
            "POST", "organizations/{org}/table-orders", "/table-orders", "", R"({"opKey":"op-3","tableLabel":"5"})",
            R"({"orderId": "o-9", "number": 4})");
        row(
            "table ready", [](PosApi& api) { return discard(api.markTableReady(org, "o#9")); }, "POST",
            "organizations/{org}/table-orders/{id}/ready", "/table-orders/o%239/ready", "", "{}");
        row(
            "table request", [](PosApi& api) { return discard(api.handleTableRequest(org, "t 3", "BILL")); }, "POST",
            "organizations/{org}/dine-in/tables/{id}/requests/handle", "/dine-in/tables/t%203/requests/handle", "",
            R"({"kind":"BILL"})");
    }

    void sendsEachCallAsThePlatformExpects()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, route);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, answer);
        m_rig->server.on(method, route, FakeResponse::json(parse(answer.constData())));
        PosApi api(m_rig->client);

        const auto outcome = run(call(api));
        QVERIFY2(!outcome->failed(), "the call failed");
        QCOMPARE(m_rig->server.requests().size(), 1);
        const RecordedRequest request = m_rig->server.requests().first();
        QCOMPARE(request.method, method);
        QTEST(request.encodedPath, "encodedPath");
        QTEST(request.query.toString(QUrl::FullyDecoded), "query");
        QCOMPARE(request.header("authorization"), QByteArray("Bearer access-1"));
        if (body == "none") {
            QVERIFY(request.body.isEmpty());
            QVERIFY(request.header("content-type").isEmpty());
        } else {
            QCOMPARE(QJsonDocument::fromJson(request.body).toJson(QJsonDocument::Compact), body);
        }
    }

    void readsTheAnswers()
    {
        PosApi api(m_rig->client);
        const QString base = QStringLiteral("organizations/org/");
        m_rig->server.on("GET", base + "pos/orders",
                         FakeResponse::json(parse(R"([{"id": "o-1", "number": "4", "paid": true}, {"id": 2}])")));
        const auto orders = run(api.orders("org", "open"));
        QCOMPARE(orders->value->size(), 2);
        QCOMPARE(orders->value->first().number, 4);
        QVERIFY(!orders->value->first().isOpen());

        m_rig->server.onSequence("GET", base + "pos/shifts/current",
                                 {FakeResponse::json(parse(R"({"shift": {"id": 7, "expectedMinor": 5000}})")),
                                  FakeResponse::json(parse(R"({"shift": null})")), FakeResponse::json(QJsonObject())});
        QCOMPARE((*run(api.currentShift("org"))->value)->expectedMinor, 5000);
        QCOMPARE(*run(api.currentShift("org"))->value, std::nullopt);
        QCOMPARE(*run(api.currentShift("org"))->value, std::nullopt);

        m_rig->server.onSequence(
            "POST", base + "pos/orders/{id}/ready",
            {FakeResponse::json(QJsonObject()), FakeResponse::json(parse(R"({"status": "COMPLETED"})"))});
        QCOMPARE(*run(api.markInStoreReady("org", "o-1"))->value, QStringLiteral("READY"));
        QCOMPARE(*run(api.markInStoreReady("org", "o-1"))->value, QStringLiteral("COMPLETED"));

        m_rig->server.on(
            "POST", base + "table-orders",
            FakeResponse::json(parse(R"({"orderId": 9, "number": 12, "tableLabel": "5", "joined": true})")));
        const auto placed = run(api.placeTable("org", {}));
        QCOMPARE(*placed->value, (TableOrderResult{"9", 1, 12, "5", true}));

        m_rig->server.on("GET", base + "pos/z-report",
                         FakeResponse::json(parse(R"({"date": "2026-12-14", "inStore": {"netMinor": 90000}})")));
        QCOMPARE(run(api.zReport("org"))->value->netMinor, 90000);

        m_rig->server.on("GET", "item-types", FakeResponse::json(parse(R"([{"id": "pizza", "name": "بيتزا"}])")));
        QCOMPARE(run(api.itemTypes())->value->first().id, QStringLiteral("pizza"));
        QVERIFY(m_rig->server.requests("GET", "/item-types").first().header("authorization").isEmpty());
    }

    // An answer of another shape is an ordinary error, never the platform's ApiException.
    void answersOfTheWrongShapeFailTheCall_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QByteArray>("answer");

        QTest::newRow("orders an object") << Call([](PosApi& api) { return discard(api.orders("org", "open")); })
                                          << QByteArray("GET") << "organizations/org/pos/orders" << QByteArray("{}");
        QTest::newRow("order unreadable")
            << Call([](PosApi& api) { return discard(api.orders("org", "open")); }) << QByteArray("GET")
            << "organizations/org/pos/orders" << QByteArray(R"([{"lines": "x"}])");
        QTest::newRow("holds with a text")
            << Call([](PosApi& api) { return discard(api.holds("org")); }) << QByteArray("GET")
            << "organizations/org/pos/holds" << QByteArray(R"([{"id": "h"}, "x"])");
        QTest::newRow("settings a list") << Call([](PosApi& api) { return discard(api.settings("org")); })
                                         << QByteArray("GET") << "organizations/org/kitchen/settings"
                                         << QByteArray("[]");
        QTest::newRow("table number a text")
            << Call([](PosApi& api) { return discard(api.placeTable("org", {})); }) << QByteArray("POST")
            << "organizations/org/table-orders" << QByteArray(R"({"orderId": "o", "number": "12"})");
    }

    void answersOfTheWrongShapeFailTheCall()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, route);
        QFETCH(QByteArray, answer);
        m_rig->server.on(method, route, FakeResponse::json(parse(answer.constData())));
        PosApi api(m_rig->client);
        const auto outcome = run(call(api));
        QVERIFY(outcome->failed());
        QVERIFY(outcome->errorAs<ApiFormatError>().has_value());
    }

    // Refusals keep the server's status and code; operations are never repeated by the client,
    // reads are.
    void refusalsAndLostAnswersReachTheCaller()
    {
        PosApi api(m_rig->client);
        m_rig->server.on("POST", "organizations/org/pos/orders",
                         FakeResponse::error(409, "TABLE_HAS_OPEN_TAB", "Table 5 has an open tab"));
        const auto refused = run(api.run("org", "/orders", {{"opKey", "op-1"}}));
        QCOMPARE(refused->errorAs<ApiException>()->status(), 409);
        QCOMPARE(refused->errorAs<ApiException>()->code(), QStringLiteral("TABLE_HAS_OPEN_TAB"));

        m_rig->server.on("POST", "organizations/org/pos/orders/{id}/pay", FakeResponse::empty(503));
        const auto unavailable = run(api.run("org", PosApi::orderOperationPath("o-1", u"pay"), {}));
        QCOMPARE(unavailable->errorAs<ApiException>()->code(), QStringLiteral("HTTP_503"));
        QCOMPARE(m_rig->server.count("POST", "/organizations/org/pos/orders/o-1/pay"), 1);

        m_rig->server.on("POST", "organizations/org/pos/orders/{id}/lines", FakeResponse::closeMidway());
        const auto dropped = run(api.run("org", PosApi::orderOperationPath("o-1", u"lines"), {}));
        QCOMPARE(dropped->errorAs<ApiException>()->status(), 0);
        QCOMPARE(m_rig->server.count("POST", "/organizations/org/pos/orders/o-1/lines"), 1);

        m_rig->server.onSequence("GET", "organizations/org/pos/holds",
                                 {FakeResponse::empty(503), FakeResponse::json(QJsonArray{QJsonObject{{"id", "h1"}}})});
        QCOMPARE(run(api.holds("org"))->value->size(), 1);
        QCOMPARE(m_rig->server.count("GET", "/organizations/org/pos/holds"), 2);
    }

    void knowsTheSignedInUser()
    {
        QCOMPARE(PosApi(m_rig->client).currentUserId(), std::nullopt);
        const PosApi api(m_rig->client, m_rig->store);
        QCOMPARE(api.currentUserId(), std::nullopt);
        m_rig->store.writeProfile({{"phone", "0555123456"}});
        QCOMPARE(api.currentUserId(), std::nullopt);
        m_rig->store.writeProfile({{"id", "u-42"}, {"phone", "0555123456"}});
        QCOMPARE(api.currentUserId(), QStringLiteral("u-42"));
        // Let the session store finish writing behind.
        run(m_rig->store.reload());
        QCOMPARE(api.currentUserId(), QStringLiteral("u-42"));
    }
};

QTEST_GUILESS_MAIN(PosApiTest)
#include "pos_api_test.moc"
