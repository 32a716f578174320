/*
 * Checks TableOrdersApi against a fake server: what each call puts on the wire, how an answer
 * becomes a value or an error, and which user id the stored profile gives. Rows of the
 * table-driven tests carry the call itself as a function, so one test body can start it, wait for
 * the outcome and then look at the request or the error. A signed-in PlatformRig is shared by the
 * steps of one run and rebuilt for the next.
 */
#include "tests/support/api_call_table.h"
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/tables/data/table_orders_api.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// A call of the API whose answer the row does not look at.
using Call = std::function<QCoro::Task<>(TableOrdersApi&)>;

const QString org = QStringLiteral("org 1");

} // namespace

// Lets a test row hold a Call as a column value. The macro specialises a Qt template, so it has to
// stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Call)

class TableOrdersApiTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlatformRig> m_rig;

private slots:
    void init()
    {
        // Qt Test runs init before each data row as well, so a route or a profile set by one row
        // does not reach the next.
        m_rig = std::make_unique<PlatformRig>(ApiClient::Timing{2s, 2s, {10ms, 10ms}});
        m_rig->signIn();
    }

    void cleanup() { m_rig.reset(); }

    // Every call goes to its path, with its query and body, and each id as one encoded segment.
    void sendsEachCallAsThePlatformExpects_data()
    {
        addSentCallColumns<Call>();
        // Fixes Call as the column type, since each row passes a lambda of its own type. The pack
        // forwards as many arguments as a row gives, so a row may leave off the last one, the
        // answer.
        const auto row = [](auto... args) { addSentCallRow<Call>(args...); };
        row(
            "table board", [](TableOrdersApi& api) { return discardAnswer(api.tableBoard(org)); }, "GET",
            "organizations/{org}/table-orders/board", "/table-orders/board", "", "none");
        // This call reads a list, so the row gives an empty array as the answer.
        row(
            "table choices", [](TableOrdersApi& api) { return discardAnswer(api.tableChoices(org)); }, "GET",
            "organizations/{org}/table-orders/tables", "/table-orders/tables", "", "none", "[]");
        row(
            "table menu", [](TableOrdersApi& api) { return discardAnswer(api.tableMenu(org)); }, "GET",
            "organizations/{org}/table-orders/menu", "/table-orders/menu", "", "none", "[]");
        row(
            "place table order",
            [](TableOrdersApi& api) {
                return discardAnswer(api.placeTable(org, {{"opKey", "op-3"}, {"tableLabel", "5"}}));
            },
            "POST", "organizations/{org}/table-orders", "/table-orders", "", R"({"opKey":"op-3","tableLabel":"5"})",
            R"({"orderId": "o-9", "number": 4})");
        // A raw # would begin the URL's fragment and cut off the rest of the path, so "o#9" has to
        // arrive as o%239.
        row(
            "table ready", [](TableOrdersApi& api) { return discardAnswer(api.markTableReady(org, "o#9")); }, "POST",
            "organizations/{org}/table-orders/{id}/ready", "/table-orders/o%239/ready", "", "{}");
        row(
            "table request",
            [](TableOrdersApi& api) { return discardAnswer(api.handleTableRequest(org, "t 3", "BILL")); }, "POST",
            "organizations/{org}/dine-in/tables/{id}/requests/handle", "/dine-in/tables/t%203/requests/handle", "",
            R"({"kind":"BILL"})");
    }

    void sendsEachCallAsThePlatformExpects()
    {
        QFETCH(Call, call);
        answerTheRow(m_rig->server);
        TableOrdersApi api(m_rig->client);

        const auto outcome = awaited(call(api));
        // Checked before the request, so that a call that failed is reported as such and not as a
        // wrong request.
        QVERIFY2(!outcome->failed(), "the call failed");
        verifyTheSentCall(m_rig->server);
    }

    void readsTheAnswers()
    {
        TableOrdersApi api(m_rig->client);
        const QString base = QStringLiteral("organizations/org/");
        m_rig->server.on(
            "POST", base + "table-orders",
            FakeResponse::json(parseJsonValue(R"({"orderId": 9, "number": 12, "tableLabel": "5", "joined": true})")));
        const auto placed = awaited(api.placeTable("org", {}));
        // The number 9 sent as orderId is read as the text "9". The answer has no value for the
        // second member, so its 1 is a default.
        QCOMPARE(*placed->value, (TableOrderResult{"9", 1, 12, "5", true}));
    }

    // An answer of another shape is an ordinary error, never the platform's ApiException.
    void answersOfTheWrongShapeFailTheCall_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QByteArray>("answer");

        // Reading is lenient one way only: a numeric orderId is taken as text, but the text "12"
        // is not taken as a number.
        QTest::newRow("table number a text")
            << Call([](TableOrdersApi& api) { return discardAnswer(api.placeTable("org", {})); }) << QByteArray("POST")
            << "organizations/org/table-orders" << QByteArray(R"({"orderId": "o", "number": "12"})");
    }

    void answersOfTheWrongShapeFailTheCall()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, route);
        QFETCH(QByteArray, answer);
        m_rig->server.on(method, route, FakeResponse::json(parseJsonValue(answer.constData())));
        TableOrdersApi api(m_rig->client);
        const auto outcome = awaited(call(api));
        QVERIFY(outcome->failed());
        QVERIFY(outcome->errorAs<ApiFormatError>().has_value());
    }

    // The board tells the signed-in user's own orders by the session's profile.
    void knowsTheSignedInUser()
    {
        // Without a session store there is no profile to read, so the user is unknown even though
        // the rig is signed in.
        QCOMPARE(TableOrdersApi(m_rig->client).currentUserId(), std::nullopt);
        const TableOrdersApi api(m_rig->client, m_rig->store);
        m_rig->store.writeProfile({{"phone", "0555123456"}});
        // A profile without an id gives no user; the phone does not stand in for it.
        QCOMPARE(api.currentUserId(), std::nullopt);
        m_rig->store.writeProfile({{"id", "u-42"}, {"phone", "0555123456"}});
        // The same api object now answers differently, so the id is read from the store at each
        // call and not kept from construction.
        QCOMPARE(api.currentUserId(), QStringLiteral("u-42"));
        // Let the session store finish writing behind.
        awaited(m_rig->store.reload());
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TableOrdersApiTest)
#include "table_orders_api_test.moc"
