/*
 * Calls the plan and fines endpoints of PlanApi against a fake server and checks both the request
 * sent and the way the answer is decoded. The rig signs in, planApiCall picks an endpoint by name
 * and turns its result into a short text, and run returns that text or a word for the failure, so
 * one table can cover both endpoints. One test looks at the path and the token, the other at
 * malformed and empty answers.
 */
#include "tests/support/api_outcome.h"
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "velmora_plans/data/plan_api.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// An id that would end a path segment unless encoded.
const QString kPlanRestaurant = QStringLiteral("rest 7?x");

// Calls one endpoint by name and sums its decoded answer up as text.
QCoro::Task<QString> planApiCall(PlanApi* api, QString call)
{
    // Any name other than "plan" falls through to the fines, so a misspelt row would test the
    // wrong endpoint.
    if (call == u"plan") {
        auto task = api->plan(kPlanRestaurant);
        const QJsonObject plan = co_await std::move(task);
        co_return "plan " + plan.value("plan").toString();
    }
    auto task = api->fines(kPlanRestaurant);
    const QList<RestaurantFine> fines = co_await std::move(task);
    // value(0) gives a default fine when the list is empty, so an empty answer reads "fines 0 of
    // 0" instead of failing on a missing element.
    co_return QStringLiteral("fines %1 of %2").arg(fines.value(0).id).arg(fines.size());
}

// The base is built first, so its client exists when `api` takes it. The access token A1 is the
// one the endpoint test expects in the header.
struct PlanApiRig : PlatformRig
{
    PlanApi api{client};

    PlanApiRig() : PlatformRig(ApiClient::Timing{300ms, 300ms, {30ms, 30ms}}) { signIn(Tokens{"A1", "R1"}); }

    QString run(const QString& call) { return endOf(planApiCall(&api, call)); }
};

} // namespace

class PlanApiTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each endpoint: its path (the id as one encoded segment), the token, and its decoded answer.
    void endpoints_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plan") << "plan"
                              << "plan" << QJsonObject{{"plan", "PLAN_20000"}} << "plan PLAN_20000";
        // "fines 9 of 1" means that the first fine has id 9 and the list holds one.
        QTest::newRow("fines") << "fines"
                               << "fines"
                               << QJsonObject{{"fines", QJsonArray{QJsonObject{
                                                            {"id", 9}, {"orderNumber", 1042}, {"amountMinor", 50000}}}}}
                               << "fines 9 of 1";
    }
    void endpoints()
    {
        QFETCH(QString, call);
        QFETCH(QString, resource);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, expected);
        PlanApiRig rig;
        rig.server.on("GET", "/organizations/{id}/" + resource, FakeResponse::json(answer));
        QCOMPARE(rig.run(call), expected);
        const QList<RecordedRequest> sent = rig.server.requests();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QByteArray("GET"));
        // The id must arrive whole. Left unencoded, its question mark would end the path after
        // "rest 7" and turn the remainder into a query.
        QCOMPARE(sent[0].path, "/organizations/" + kPlanRestaurant + '/' + resource);
        QCOMPARE(sent[0].header("Authorization"), QByteArray("Bearer A1"));
    }

    // What each endpoint accepts as its answer; anything else is a format error, never an
    // ApiException and never a partial success.
    void answerShapes_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plan a list") << "plan" << QByteArray("[]") << "format";
        // An empty list is a good answer meaning no fines; a missing "fines" key, in the next row,
        // is not.
        QTest::newRow("fines empty") << "fines" << QByteArray(R"({"fines": []})") << "fines 0 of 0";
        QTest::newRow("fines missing") << "fines" << QByteArray("{}") << "format";
        QTest::newRow("fines a list") << "fines" << QByteArray("[]") << "format";
        // A fine with nothing but an id makes the whole answer fail, rather than being skipped.
        QTest::newRow("fine unreadable") << "fines" << QByteArray(R"({"fines": [{"id": 1}]})") << "format";
    }
    void answerShapes()
    {
        QFETCH(QString, call);
        QFETCH(QByteArray, answer);
        QFETCH(QString, expected);
        PlanApiRig rig;
        // The bytes go out as given with status 200, so a failure can only come from reading the
        // body.
        rig.server.on("GET", "/organizations/{id}/" + call, FakeResponse::raw(200, answer, "application/json"));
        QCOMPARE(rig.run(call), expected);
    }
};

// No widgets are used here, so a QCoreApplication is enough and the test needs no display.
QTEST_GUILESS_MAIN(PlanApiTest)
#include "plan_api_test.moc"
