/*
 * Checks the kitchen and kitchen settings clients against a fake platform, in both directions:
 * what each call sends and how its answer is read. For the sending half, a data table pairs a call
 * with the method, route, path, query and body expected; the test has the fake server answer the
 * row, awaits the call and compares what arrived. For the reading half, a test puts an answer on a
 * route and looks at the value or the error that comes out. The signed-in rig is built anew before
 * each test and row, so the answers have to be set before the call is awaited.
 */
#include "tests/support/api_call_table.h"
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/kitchen/data/kitchen_api.h"
#include "velmora_restaurant/kitchen/data/kitchen_settings_api.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// A call of the API whose answer the row does not look at.
using Call = std::function<QCoro::Task<>(KitchenApi&)>;
// The same of the settings API.
using SettingsCall = std::function<QCoro::Task<>(KitchenSettingsApi&)>;

// The space makes the id need encoding, so a path that took it as it stands would not match the
// row.
const QString org = QStringLiteral("org 1");

} // namespace

// QFETCH and addColumn carry a call through QVariant, which needs its type declared. The macro
// specialises a Qt template, so it stands outside the namespaces.
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(SettingsCall)

class KitchenApiTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlatformRig> m_rig;

private slots:
    // Qt Test runs this before every test function and every data row, and cleanup() after it,
    // even when the row failed. Answers and recorded requests do not pass from one row to the
    // next.
    void init()
    {
        m_rig = std::make_unique<PlatformRig>(ApiClient::Timing{2s, 2s, {10ms, 10ms}});
        m_rig->signIn();
    }

    void cleanup() { m_rig.reset(); }

    // Every call goes to its path, with its query and body, and each id as one encoded segment.
    void sendsEachCallAsThePlatformExpects_data()
    {
        addSentCallColumns<Call>();
        // Fixes the call type once for the table. The arguments are the row's name, the call, the
        // method, the route, the path, the query and the body.
        const auto row = [](auto... args) { addSentCallRow<Call>(args...); };
        row(
            "all tickets", [](KitchenApi& api) { return discardAnswer(api.tickets(org)); }, "GET",
            "organizations/{org}/kitchen/tickets", "/kitchen/tickets", "", "none");
        row(
            "tickets of a station", [](KitchenApi& api) { return discardAnswer(api.tickets(org, "COLD")); }, "GET",
            "organizations/{org}/kitchen/tickets", "/kitchen/tickets", "station=COLD", "none");
        row(
            "load", [](KitchenApi& api) { return discardAnswer(api.load(org)); }, "GET",
            "organizations/{org}/kitchen/load", "/kitchen/load", "", "none");
        row(
            "station items", [](KitchenApi& api) { return discardAnswer(api.stationItems(org)); }, "GET",
            "organizations/{org}/kitchen/items", "/kitchen/items", "", "none");
        row(
            "set stations",
            [](KitchenApi& api) {
                return discardAnswer(api.setStations(org, {"i1", "i2"}, "DRINKS"));
            },
            "PUT", "organizations/{org}/kitchen/items/stations", "/kitchen/items/stations", "",
            R"({"itemIds":["i1","i2"],"station":"DRINKS"})");
        row(
            "recall", [](KitchenApi& api) { return discardAnswer(api.recall(org, "o-7")); }, "POST",
            "organizations/{org}/kitchen/orders/{id}/recall", "/kitchen/orders/o-7/recall", "", "none");
        // Without a station the body is an empty object, while recall above sends no body: "{}"
        // and "none" are different expectations.
        row(
            "done everywhere", [](KitchenApi& api) { return discardAnswer(api.doneOrder(org, "o-7")); }, "POST",
            "organizations/{org}/kitchen/orders/{id}/done", "/kitchen/orders/o-7/done", "", "{}");
        // Here the station travels in the body, whereas the tickets of a station name it in the
        // query.
        row(
            "done at a station", [](KitchenApi& api) { return discardAnswer(api.doneOrder(org, "o-7", "HOT")); },
            "POST", "organizations/{org}/kitchen/orders/{id}/done", "/kitchen/orders/o-7/done", "",
            R"({"station":"HOT"})");
        row(
            "line status", [](KitchenApi& api) { return discardAnswer(api.setLineStatus(org, 31, "DONE")); }, "POST",
            "organizations/{org}/kitchen/lines/{id}/status", "/kitchen/lines/31/status", "", R"({"status":"DONE"})");
        // Taking the rush off is sent as an explicit false, not by leaving the field out.
        row(
            "rush", [](KitchenApi& api) { return discardAnswer(api.setRush(org, "o-7", false)); }, "POST",
            "organizations/{org}/kitchen/orders/{id}/rush", "/kitchen/orders/o-7/rush", "", R"({"rush":false})");
    }

    void sendsEachCallAsThePlatformExpects()
    {
        QFETCH(Call, call);
        // The answer has to be in place before the call goes out, or the request would find none
        // for its route.
        answerTheRow(m_rig->server);
        KitchenApi api(m_rig->client);

        const auto outcome = awaited(call(api));
        QVERIFY2(!outcome->failed(), "the call failed");
        verifyTheSentCall(m_rig->server);
    }

    // The counter and kitchen settings: read, saved whole, and the numbering switched.
    void sendsEachSettingsCallAsThePlatformExpects_data()
    {
        addSentCallColumns<SettingsCall>();
        const auto row = [](auto... args) { addSentCallRow<SettingsCall>(args...); };
        row(
            "settings", [](KitchenSettingsApi& api) { return discardAnswer(api.settings(org)); }, "GET",
            "organizations/{org}/kitchen/settings", "/kitchen/settings", "", "none");
        // A default KitchenSettings is sent, so this row fixes the default values as well as the
        // field names. Fields that are empty, 0 or false are still written, such as footer and
        // maxConcurrentOnline. The keys stand in alphabetical order, as QJsonObject keeps them.
        row(
            "save settings",
            [](KitchenSettingsApi& api) { return discardAnswer(api.putSettings(org, KitchenSettings())); }, "PUT",
            "organizations/{org}/kitchen/settings", "/kitchen/settings", "",
            R"({"baseMinutes":15,"copies":{"delivery":1,"kitchen":1,"sale":1},"footer":"","groupSimilarItems":false,)"
            R"("kitchenCapacity":6,"kitchenMode":"KDS","lateMinutes":15,"maxCashierDiscountAmountMinor":0,)"
            R"("maxCashierDiscountPercent":10,"maxConcurrentOnline":0,"notifyWaiterReady":true,"showLogo":false,)"
            R"("warnMinutes":8})");
        // The flag becomes a word in the body: true is CONTINUOUS, and false, in the next row, is
        // DAILY.
        row(
            "continuous numbering", [](KitchenSettingsApi& api) { return discardAnswer(api.putNumbering(org, true)); },
            "PUT", "organizations/{org}/kitchen/numbering", "/kitchen/numbering", "", R"({"reset":"CONTINUOUS"})");
        row(
            "daily numbering", [](KitchenSettingsApi& api) { return discardAnswer(api.putNumbering(org, false)); },
            "PUT", "organizations/{org}/kitchen/numbering", "/kitchen/numbering", "", R"({"reset":"DAILY"})");
    }

    void sendsEachSettingsCallAsThePlatformExpects()
    {
        QFETCH(SettingsCall, call);
        answerTheRow(m_rig->server);
        KitchenSettingsApi api(m_rig->client);

        const auto outcome = awaited(call(api));
        QVERIFY2(!outcome->failed(), "the call failed");
        verifyTheSentCall(m_rig->server);
    }

    void settingsOfTheWrongShapeFailTheCall()
    {
        // The answer is valid JSON but an array where an object belongs, so it is the reading of
        // the settings that has to fail.
        m_rig->server.on("GET", "organizations/org/kitchen/settings", FakeResponse::json(parseJsonValue("[]")));
        KitchenSettingsApi api(m_rig->client);
        const auto outcome = awaited(api.settings("org"));
        QVERIFY(outcome->failed());
        QVERIFY(outcome->errorAs<ApiFormatError>().has_value());
    }

    void readsTheAnswers()
    {
        KitchenApi api(m_rig->client);
        const QString base = QStringLiteral("organizations/org/");
        m_rig->server.on("GET", base + "kitchen/tickets", FakeResponse::json(parseJsonValue(R"({"tickets": []})")));
        QCOMPARE(*awaited(api.tickets("org"))->value, KitchenTickets());

        // The answers are used up in this order, one for each call below. The first has no items
        // field and reads as an empty list; the second has one item, whose category is checked.
        m_rig->server.onSequence(
            "GET", base + "kitchen/items",
            {FakeResponse::json(QJsonObject()),
             FakeResponse::json(parseJsonValue(R"({"items": [{"id": 3, "category": "Boissons"}]})"))});
        QVERIFY(awaited(api.stationItems("org"))->value->isEmpty());
        QCOMPARE(awaited(api.stationItems("org"))->value->first().category, QStringLiteral("Boissons"));
    }

    // A long answer is read, tickets and all, off the window's thread: it reads as a short one, and
    // its fault still reaches the caller; an empty answer lists no ticket.
    void readsLongAndEmptyTicketAnswers()
    {
        KitchenApi api(m_rig->client);
        QJsonArray tickets;
        for (int i = 1; i <= 2000; ++i) {
            tickets.append(QJsonObject{{"orderId", QStringLiteral("o%1").arg(i)},
                                       {"number", i},
                                       {"column", "NEW"},
                                       {"lines", QJsonArray{QJsonObject{{"id", i}, {"status", "NEW"}}}}});
        }
        const QByteArray longAnswer = QJsonDocument(QJsonObject{{"tickets", tickets}}).toJson();
        // Makes sure that the answer is past the size read in place; a shorter one would leave the
        // reading on another thread untested.
        QVERIFY(longAnswer.size() > ApiClient::readInPlaceBytes);
        QByteArray broken = longAnswer;
        // The indented JSON ends with a closing brace and a line break. Both have to go: without
        // the line break alone, the text would still be valid JSON.
        broken.chop(2);
        // The whole answer, the cut one and the empty 204 are used in turn, so the three calls
        // below have to keep this order.
        m_rig->server.onSequence("GET", "organizations/org/kitchen/tickets",
                                 {FakeResponse::raw(200, longAnswer, "application/json"),
                                  FakeResponse::raw(200, broken, "application/json"), FakeResponse::empty(204)});

        const auto read = awaited(api.tickets("org"));
        QVERIFY(!read->failed());
        QCOMPARE(read->value->tickets.size(), 2000);
        QCOMPARE(read->value->tickets.last().number, 2000);
        QVERIFY(awaited(api.tickets("org"))->errorAs<ApiFormatError>().has_value());
        QCOMPARE(*awaited(api.tickets("org"))->value, KitchenTickets());
    }

    // An answer of another shape is an ordinary error, never the platform's ApiException.
    void answersOfTheWrongShapeFailTheCall_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QByteArray>("answer");

        QTest::newRow("ticket lines a text")
            << Call([](KitchenApi& api) { return discardAnswer(api.tickets("org")); }) << QByteArray("GET")
            << "organizations/org/kitchen/tickets" << QByteArray(R"({"tickets": [{"lines": "x"}]})");
        // A missing items field reads as an empty list, as readsTheAnswers shows, but one that is
        // there with the wrong type fails the call.
        QTest::newRow("station items an object")
            << Call([](KitchenApi& api) { return discardAnswer(api.stationItems("org")); }) << QByteArray("GET")
            << "organizations/org/kitchen/items" << QByteArray(R"({"items": {}})");
    }

    void answersOfTheWrongShapeFailTheCall()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, route);
        QFETCH(QByteArray, answer);
        // The row's text is parsed here and sent as proper JSON, so the failure comes from its
        // shape and not from its syntax.
        m_rig->server.on(method, route, FakeResponse::json(parseJsonValue(answer.constData())));
        KitchenApi api(m_rig->client);
        const auto outcome = awaited(call(api));
        QVERIFY(outcome->failed());
        QVERIFY(outcome->errorAs<ApiFormatError>().has_value());
    }
};

// The tests use no widgets, so this main makes a QCoreApplication, which gives the awaited calls
// their event loop without needing a display.
QTEST_GUILESS_MAIN(KitchenApiTest)
#include "kitchen_api_test.moc"
