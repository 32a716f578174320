/*
 * Checks the stock API client against a fake platform in both directions: the request a call
 * sends, and what it makes of the answer. The rig made before each test holds the fake server and
 * a signed-in client. A test tells the server what to answer on a route, awaits a call of a
 * StockApi built on that client, then looks at the outcome, which is either a value or a typed
 * error. Two tests run from tables of StockCall functions, one for requests and one for misshapen
 * answers. The others cover unknown barcodes, ids unfit for a path, defaults, row limits and long
 * lists.
 */
#include "tests/support/api_call_table.h"
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_restaurant/stock/data/stock_api.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// A call of the stock API whose answer the row does not look at.
using StockCall = std::function<QCoro::Task<>(StockApi&)>;

// The space has to be percent-encoded in a path, so the rows also put an organization id through
// that encoding. The paths they expect begin after this segment.
const QString stockOrg = QStringLiteral("org 1");

} // namespace

// Test data columns hold their values as metatypes, so QFETCH can hand back a StockCall only once
// the type is declared. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(StockCall)

class StockApiTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlatformRig> m_rig;

private slots:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // the routes or the request log of the one before it.
    void init()
    {
        m_rig = std::make_unique<PlatformRig>(ApiClient::Timing{2s, 2s, {10ms, 10ms}});
        m_rig->signIn();
    }

    // Runs after a failed test too. The StockApi objects are locals of the tests, so they are gone
    // before the client they were built on.
    void cleanup() { m_rig.reset(); }

    // Every call goes to its path with its query and body; each id, the barcode too, is one encoded
    // segment, and absent values go as null or are left out as the platform expects.
    void sendsEachCallAsThePlatformExpects_data()
    {
        addSentCallColumns<StockCall>();
        // In order, a row gives its name, the call, the method, the route the server answers, the
        // path sent after the organization, the query and the body, with "none" for the GET calls.
        // Some rows add the answer, where the call needs a certain shape to succeed.
        const auto row = [](auto... args) { addSentCallRow<StockCall>(args...); };
        // The table is filled before its first row runs and outlives this function, so each lambda
        // captures its own copy of the id rather than a reference to this local.
        const QString o = stockOrg;
        row(
            "materials", [o](StockApi& api) { return discardAnswer(api.materials(o)); }, "GET",
            "organizations/{org}/stock/materials", "/stock/materials", "", "none");
        row(
            "summary", [o](StockApi& api) { return discardAnswer(api.summary(o)); }, "GET",
            "organizations/{org}/stock/summary", "/stock/summary", "", "none");
        row(
            "settings", [o](StockApi& api) { return discardAnswer(api.settings(o)); }, "GET",
            "organizations/{org}/stock/settings", "/stock/settings", "", "none");
        // Pins which argument lands in which field: 5 is coverDays and 2 is leadDays, two
        // neighbouring numbers that are easy to swap. QJsonObject keeps its keys sorted, and the
        // expected bodies are written in that order.
        row(
            "put settings", [o](StockApi& api) { return api.putSettings(o, true, "LAST", 5, 2); }, "PUT",
            "organizations/{org}/stock/settings", "/stock/settings", "",
            R"({"autoDisable":true,"costMethod":"LAST","coverDays":5,"leadDays":2})");
        row(
            "create material",
            [o](StockApi& api) {
                return api.createMaterial(o, {{"name", "Riz"}, {"unit", "g"}});
            },
            "POST", "organizations/{org}/stock/materials", "/stock/materials", "", R"({"name":"Riz","unit":"g"})");
        // The slash in "m/1" has to become %2F. Sent raw it would split the id into two segments,
        // and the request would no longer match the route with its one {id}.
        row(
            "update material",
            [o](StockApi& api) {
                return api.updateMaterial(o, "m/1", {{"minQty", 500}});
            },
            "PUT", "organizations/{org}/stock/materials/{id}", "/stock/materials/m%2F1", "", R"({"minQty":500})");
        // Here the code holds a slash and a space, which become %2F and %20. The row brings its
        // own answer because the call reads one material from it.
        row(
            "barcode", [o](StockApi& api) { return discardAnswer(api.materialByBarcode(o, "a/b c")); }, "GET",
            "organizations/{org}/stock/materials/barcode/{code}", "/stock/materials/barcode/a%2Fb%20c", "", "none",
            R"({"id": "m"})");
        // A raw question mark would end the path and begin the query, so "m?1" goes as m%3F1 and
        // the real query holds just the limit. The answer is a bare array: an object with "items"
        // is refused for this call, as the wrong-shape table shows.
        row(
            "movements", [o](StockApi& api) { return discardAnswer(api.movements(o, "m?1")); }, "GET",
            "organizations/{org}/stock/materials/{id}/movements", "/stock/materials/m%3F1/movements", "limit=60",
            "none", "[]");
        // The missing note is sent as null rather than left out.
        row(
            "waste", [o](StockApi& api) { return api.waste(o, "m1", 250, "EXPIRED", std::nullopt); }, "POST",
            "organizations/{org}/stock/materials/{id}/waste", "/stock/materials/m1/waste", "",
            R"({"note":null,"qty":250,"reason":"EXPIRED"})");
        // The rule's material goes in the path and not in the body. Of the two numbers, 1 is
        // perOrder and 2 is perMeal; the sorted keys put them the other way round in the expected
        // text.
        row(
            "put rules",
            [o](StockApi& api) {
                return api.putRules(o, "m1", {{"m1", "PICKUP", 1, 2}});
            },
            "PUT", "organizations/{org}/stock/materials/{id}/rules", "/stock/materials/m1/rules", "",
            R"({"rules":[{"orderType":"PICKUP","perMeal":2,"perOrder":1}]})");
        // From here on several rows answer with an empty "items" list, since a list call fails
        // when that key is missing; "suppliers without items" below shows it for the suppliers.
        row(
            "rules", [o](StockApi& api) { return discardAnswer(api.rules(o)); }, "GET",
            "organizations/{org}/stock/rules", "/stock/rules", "", "none", R"({"items": []})");
        row(
            "recipes", [o](StockApi& api) { return discardAnswer(api.recipes(o)); }, "GET",
            "organizations/{org}/stock/recipes", "/stock/recipes", "", "none", R"({"items": []})");
        // Traces a whole line: 250 is qty, 2 is perServings, "s1" is sizeId, the absent value is
        // optionId and the flag is essential. An absent option still goes out as null, so the line
        // keeps its six keys.
        row(
            "put recipe",
            [o](StockApi& api) {
                return api.putRecipe(o, "i 1", {{"m1", 250, 2, QStringLiteral("s1"), std::nullopt, false}});
            },
            "PUT", "organizations/{org}/stock/recipes/{id}", "/stock/recipes/i%201", "",
            R"({"lines":[{"essential":false,"materialId":"m1","optionId":null,"perServings":2,"qty":250,"sizeId":"s1"}]})");
        row(
            "combos", [o](StockApi& api) { return discardAnswer(api.combos(o)); }, "GET",
            "organizations/{org}/stock/combos", "/stock/combos", "", "none", R"({"items": []})");
        // A raw # would start the URL's fragment and cut the id off the path, hence c%231. In the
        // link the absent middle value is sizeId, sent as null, and 2 is qty.
        row(
            "put combo links",
            [o](StockApi& api) {
                return api.putComboLinks(o, "c#1", {{"i1", std::nullopt, 2}});
            },
            "PUT", "organizations/{org}/stock/combos/{id}", "/stock/combos/c%231", "",
            R"({"links":[{"itemId":"i1","qty":2,"sizeId":null}]})");
        row(
            "counts", [o](StockApi& api) { return discardAnswer(api.counts(o)); }, "GET",
            "organizations/{org}/stock/counts", "/stock/counts", "limit=30", "none", R"({"items": []})");
        row(
            "count without note",
            [o](StockApi& api) {
                return api.count(o, {{"m1", 900}}, std::nullopt);
            },
            "POST", "organizations/{org}/stock/counts", "/stock/counts", "",
            R"({"lines":[{"counted":900,"materialId":"m1"}],"note":null})");
        // The two levels share field names: the outer materialId and qty are what is made, 10 of
        // p1, and those inside "inputs" are what goes into it, 2000 of m1.
        row(
            "produce",
            [o](StockApi& api) {
                return api.produce(o, "p1", 10, {{"m1", 2000}});
            },
            "POST", "organizations/{org}/stock/production", "/stock/production", "",
            R"({"inputs":[{"materialId":"m1","qty":2000}],"materialId":"p1","qty":10})");
        row(
            "suppliers", [o](StockApi& api) { return discardAnswer(api.suppliers(o)); }, "GET",
            "organizations/{org}/stock/suppliers", "/stock/suppliers", "", "none", R"({"items": []})");
        // The note comes before the phone among the arguments, so the null must land in "note" and
        // "0550" in "phone". The phone goes as text, which keeps its leading zero.
        row(
            "create supplier", [o](StockApi& api) { return api.createSupplier(o, "Moulin", std::nullopt, "0550"); },
            "POST", "organizations/{org}/stock/suppliers", "/stock/suppliers", "",
            R"({"name":"Moulin","note":null,"phone":"0550"})");
        row(
            "statement", [o](StockApi& api) { return discardAnswer(api.statement(o, "s/1")); }, "GET",
            "organizations/{org}/stock/suppliers/{id}/statement", "/stock/suppliers/s%2F1/statement", "", "none");
        // The supplier is named in the path alone. Both optional arguments are absent here, and
        // both "note" and "purchaseId" must still be in the body as null.
        row(
            "pay", [o](StockApi& api) { return api.payBy(o, "s1", 5000, "2026-03-01", std::nullopt, std::nullopt); },
            "POST", "organizations/{org}/stock/suppliers/{id}/payments", "/stock/suppliers/s1/payments", "",
            R"({"amountMinor":5000,"date":"2026-03-01","note":null,"purchaseId":null})");
        row(
            "payables", [o](StockApi& api) { return discardAnswer(api.payables(o)); }, "GET",
            "organizations/{org}/stock/payables", "/stock/payables", "", "none");
        row(
            "purchases", [o](StockApi& api) { return discardAnswer(api.purchases(o)); }, "GET",
            "organizations/{org}/stock/purchases", "/stock/purchases", "limit=60", "none", R"({"items": []})");
        row(
            "purchase detail", [o](StockApi& api) { return discardAnswer(api.purchaseDetail(o, "p 1")); }, "GET",
            "organizations/{org}/stock/purchases/{id}", "/stock/purchases/p%201", "", "none", R"({"id": "p 1"})");
        // Absent values are treated in two ways within one body: invoiceNo and supplierId go as
        // null, while dueDate and paidMinor are left out altogether. Compare with the next row,
        // where the four are given.
        row(
            "purchase without supplier or payment",
            [o](StockApi& api) {
                return api.createPurchase(o, "2026-03-01", std::nullopt, std::nullopt, {{"m1", 2, "PURCHASE", 150000}},
                                          std::nullopt, std::nullopt);
            },
            "POST", "organizations/{org}/stock/purchases", "/stock/purchases", "",
            R"({"date":"2026-03-01","invoiceNo":null,"lines":[{"materialId":"m1","qty":2,"unit":"PURCHASE",)"
            R"("unitPriceMinor":150000}],"supplierId":null})");
        // A payment of 0 is a given value, so paidMinor must appear as 0 and not be dropped like
        // an absent one. An empty list of lines goes as [].
        row(
            "purchase on credit",
            [o](StockApi& api) { return api.createPurchase(o, "2026-03-01", "2026-03-31", "F-12", {}, 0, "s1"); },
            "POST", "organizations/{org}/stock/purchases", "/stock/purchases", "",
            R"({"date":"2026-03-01","dueDate":"2026-03-31","invoiceNo":"F-12","lines":[],"paidMinor":0,)"
            R"("supplierId":"s1"})");
        row(
            "estimate", [o](StockApi& api) { return discardAnswer(api.estimate(o)); }, "GET",
            "organizations/{org}/stock/estimate", "/stock/estimate", "", "none");
        row(
            "reorder", [o](StockApi& api) { return discardAnswer(api.reorder(o)); }, "GET",
            "organizations/{org}/stock/reorder", "/stock/reorder", "", "none");
        row(
            "costs", [o](StockApi& api) { return discardAnswer(api.costs(o)); }, "GET",
            "organizations/{org}/stock/costs", "/stock/costs", "", "none");
        row(
            "report", [o](StockApi& api) { return discardAnswer(api.report(o, "2026-03-01", "2026-03-07")); }, "GET",
            "organizations/{org}/stock/reports", "/stock/reports", "from=2026-03-01&to=2026-03-07", "none");
        // The kind travels as upper-case text, consumable as "CONSUMABLE" here and raw as "RAW" in
        // the commit below, and the rows pass through as they were given.
        row(
            "import preview",
            [o](StockApi& api) {
                return discardAnswer(
                    api.importPreview(o, StockKind::consumable, QJsonArray{QJsonObject{{"name", "Sac"}}}));
            },
            "POST", "organizations/{org}/stock/import/preview", "/stock/import/preview", "",
            R"({"defaultKind":"CONSUMABLE","rows":[{"name":"Sac"}]})");
        row(
            "import commit",
            [o](StockApi& api) { return discardAnswer(api.importCommit(o, StockKind::raw, QJsonArray{})); }, "POST",
            "organizations/{org}/stock/import/commit", "/stock/import/commit", "",
            R"({"defaultKind":"RAW","rows":[]})");
        row(
            "legacy", [o](StockApi& api) { return discardAnswer(api.legacy(o)); }, "GET",
            "organizations/{org}/stock/legacy", "/stock/legacy", "", "none");
        // Called without item ids, the migration says so with an explicit null rather than with an
        // empty body.
        row(
            "migrate legacy", [o](StockApi& api) { return discardAnswer(api.migrateLegacy(o)); }, "POST",
            "organizations/{org}/stock/legacy/migrate", "/stock/legacy/migrate", "", R"({"itemIds":null})");
    }

    // Runs once for each row of the table above. The server is given its answer before the call
    // goes out, and the request is looked at after the call has ended.
    void sendsEachCallAsThePlatformExpects()
    {
        QFETCH(StockCall, call);
        answerTheRow(m_rig->server);
        StockApi api(m_rig->client);

        const auto outcome = awaited(call(api));
        // Checked before the request, so that a call whose answer could not be read is reported as
        // such and not as a mismatch in what was sent.
        QVERIFY2(!outcome->failed(), "the call failed");
        verifyTheSentCall(m_rig->server);
    }

    // A code the platform does not know is an answer; every other failure stays the caller's.
    void anUnknownBarcodeIsNoMaterial()
    {
        StockApi api(m_rig->client);
        const QString route = QStringLiteral("organizations/o/stock/materials/barcode/{code}");
        m_rig->server.on("GET", route, FakeResponse::error(404, "NOT_FOUND"));
        const auto missing = awaited(api.materialByBarcode("o", "613"));
        QVERIFY(!missing->failed());
        // There are two layers here: the outer value says the call succeeded, and the empty
        // optional inside it says the platform has no such material.
        QCOMPARE(*missing->value, std::nullopt);

        // A second answer for the same method and route takes the place of the first.
        m_rig->server.on("GET", route, FakeResponse::error(403, "FORBIDDEN"));
        const auto refused = awaited(api.materialByBarcode("o", "613"));
        QCOMPARE(refused->errorAs<ApiException>()->status(), 403);
    }

    // An id no path can hold fails the call's task, as any failure the screens tell; the call itself
    // never throws out to a caller that is not awaiting it yet.
    void anIdNoPathCanHoldFailsTheTask()
    {
        StockApi api(m_rig->client);
        // "." and ".." are path steps to a URL, and percent-encoding does not change that, because
        // an encoded dot means the same as a plain one. No form of these ids would stay a segment,
        // so the call has to fail.
        const auto statement = awaited(api.statement("o", ".."));
        QVERIFY(statement->errorAs<JsonReadError>());
        const auto detail = awaited(api.purchaseDetail("o", "."));
        QVERIFY(detail->errorAs<JsonReadError>());
        // The ids were refused before anything was sent, so the log is empty after both calls.
        QVERIFY(m_rig->server.requests().isEmpty());
    }

    void readsTheAnswers()
    {
        StockApi api(m_rig->client);
        const QString base = QStringLiteral("organizations/o/stock/");
        m_rig->server.on("GET", base + "materials/barcode/{code}",
                         FakeResponse::json(parseJsonValue(R"({"id": "m", "unit": "g", "onHand": 1500})")));
        QCOMPARE(awaited(api.materialByBarcode("o", "613"))->value->value().onHand, qint64(1500));

        // A null summary counts as an empty one: the call succeeds with a default ImportSummary
        // instead of failing on the shape.
        m_rig->server.on("POST", base + "import/commit", FakeResponse::json(parseJsonValue(R"({"summary": null})")));
        QCOMPARE(*awaited(api.importCommit("o", StockKind::raw, {}))->value, ImportSummary{});

        // The three entries give a total of 3, with one marked renamed and one marked keptSoldOut.
        // The empty entry adds to the total alone.
        m_rig->server.on(
            "POST", base + "legacy/migrate",
            FakeResponse::json(parseJsonValue(R"({"migrated": [{"renamed": true}, {"keptSoldOut": true}, {}]})")));
        // The extra parentheses are for the preprocessor, which would otherwise split the macro's
        // arguments at the commas inside the braces.
        QCOMPARE(*awaited(api.migrateLegacy("o"))->value, (LegacyMigrated{3, 1, 1}));
    }

    // Answers of 2,000 rows to calls that ask for a few: no more rows are read than were asked for.
    void listsKeepWhatTheyAskedFor()
    {
        StockApi api(m_rig->client);
        const QString base = QStringLiteral("organizations/o/stock/");
        // Builds the 2,000 rows from a function of the index, since the two calls below want rows
        // of different shapes.
        const auto many = [](const std::function<QJsonObject(int)>& make) {
            QJsonArray list;
            for (int i = 0; i < 2000; ++i)
                list.append(make(i));
            return list;
        };
        m_rig->server.on("GET", base + "counts",
                         FakeResponse::json(QJsonObject{{"items", many([](int i) {
                                                             return QJsonObject{{"id", QString("c%1").arg(i)}};
                                                         })}}));
        QCOMPARE(awaited(api.counts("o"))->value->size(), qsizetype(StockApi::countsLimit));
        // Movements come as a bare array, where the counts above are wrapped in "items"; the cap
        // has to hold for both shapes.
        m_rig->server.on("GET", base + "materials/{id}/movements", FakeResponse::json(many([](int i) {
                             return QJsonObject{{"kind", "SALE"}, {"delta", -i}};
                         })));
        QCOMPARE(awaited(api.movements("o", "m1"))->value->size(), qsizetype(StockApi::movementsLimit));
    }

    // A large restaurant's materials list is read off the window's thread: every material arrives,
    // and a fault found there fails the call here as a short answer's does.
    void aLongMaterialsListIsReadWhole()
    {
        StockApi api(m_rig->client);
        const QString route = QStringLiteral("organizations/o/stock/materials");
        QJsonArray items;
        for (int i = 0; i < 4000; ++i)
            items.append(QJsonObject{{"id", QString("m%1").arg(i)},
                                     {"name", QString("Farine T55 %1").arg(i)},
                                     {"unit", "g"},
                                     {"onHand", i * 100},
                                     {"minQty", 5000}});
        const QJsonObject answer{{"items", items}, {"summary", QJsonObject{{"low", 3}}}};
        // Guards the test itself: were the answer no longer than the client reads in place, the
        // long path would not be taken. At 69 bytes or more for each item, the list comes to over
        // 276,000.
        QVERIFY(QJsonDocument(answer).toJson(QJsonDocument::Compact).size() > ApiClient::readInPlaceBytes);
        m_rig->server.on("GET", route, FakeResponse::json(answer));
        const auto read = awaited(api.materials("o"));
        QVERIFY(read->value.has_value());
        QCOMPARE(read->value->items.size(), qsizetype(4000));
        // The last item has index 3999, so its name shows that the end of the list arrived and
        // that the order was kept.
        QCOMPARE(read->value->items.last().name, QStringLiteral("Farine T55 3999"));
        QCOMPARE(read->value->low, qint64(3));

        // The new item has no id and stands behind 4,000 good ones, so the answer is still long
        // and its fault lies at the very end.
        items.append(QJsonObject{{"name", "Riz"}});
        m_rig->server.on("GET", route, FakeResponse::json(QJsonObject{{"items", items}}));
        const auto faulty = awaited(api.materials("o"));
        QVERIFY(faulty->failed());
        QVERIFY(faulty->errorAs<ApiFormatError>().has_value());
    }

    // An answer of another shape is an ordinary error, never the platform's ApiException.
    void answersOfTheWrongShapeFailTheCall_data()
    {
        QTest::addColumn<StockCall>("call");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QByteArray>("answer");
        // Taking a StockCall turns each lambda into the column's type before it is streamed; a
        // lambda's own type would not match the column.
        const auto row = [](const char* name, StockCall call, const char* route, const char* answer) {
            QTest::newRow(name) << call << QString::fromUtf8(route) << QByteArray(answer);
        };
        row(
            "movements as an object", [](StockApi& api) { return discardAnswer(api.movements("o", "m")); },
            "organizations/o/stock/materials/{id}/movements", R"({"items": []})");
        row(
            "suppliers without items", [](StockApi& api) { return discardAnswer(api.suppliers("o")); },
            "organizations/o/stock/suppliers", "{}");
        // The key is there but holds an object, which is not read as an empty list.
        row(
            "recipes items an object", [](StockApi& api) { return discardAnswer(api.recipes("o")); },
            "organizations/o/stock/recipes", R"({"items": {}})");
        // One element of the wrong type fails the whole answer; it is not skipped.
        row(
            "counts an element a text", [](StockApi& api) { return discardAnswer(api.counts("o")); },
            "organizations/o/stock/counts", R"({"items": ["c"]})");
        // The reverse of the movements row: this call expects an object around its list.
        row(
            "materials a list", [](StockApi& api) { return discardAnswer(api.materials("o")); },
            "organizations/o/stock/materials", "[]");
        // A name does not make up for a missing id.
        row(
            "material without id", [](StockApi& api) { return discardAnswer(api.materials("o")); },
            "organizations/o/stock/materials", R"({"items": [{"name": "Riz"}]})");
        // A number written as text is refused, not converted, though "3" would parse.
        row(
            "settings cover days a text", [](StockApi& api) { return discardAnswer(api.settings("o")); },
            "organizations/o/stock/settings", R"({"coverDays": "3"})");
    }

    void answersOfTheWrongShapeFailTheCall()
    {
        QFETCH(StockCall, call);
        QFETCH(QString, route);
        QFETCH(QByteArray, answer);
        // The route is answered for GET alone, which is enough as the table holds nothing but
        // reads.
        m_rig->server.on("GET", route, FakeResponse::json(parseJsonValue(answer.constData())));
        StockApi api(m_rig->client);
        const auto outcome = awaited(call(api));
        QVERIFY(outcome->failed());
        // The error's type matters as well as the failure: a misread answer must be told apart
        // from a refusal by the platform.
        QVERIFY(outcome->errorAs<ApiFormatError>().has_value());
    }
};

// Gives the tests an application object with an event loop but no GUI. The moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(StockApiTest)
#include "stock_api_test.moc"
