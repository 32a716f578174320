/*
 * Runs RestaurantsApi against a fake server and compares the end of a call, good or bad, as one
 * line of text. RestaurantsRig signs in when it is built, and its run() passes restaurantsSummary
 * to endOf, so a table row can expect a list, a format failure or an ApiException in the same
 * column. A test sets the server's answer first, then runs the call, then looks at the requests
 * the server recorded.
 */
#include "tests/support/api_outcome.h"
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "velmora_foundation/core/restaurant/restaurants_api.h"

#include <QJsonArray>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// The first restaurant's id and how many there are.
QCoro::Task<QString> restaurantsSummary(RestaurantsApi* api)
{
    auto task = api->myRestaurants();
    const QList<RestaurantRef> restaurants = co_await std::move(task);
    // value(0) gives a default entry when the list is empty, so no index is out of range and the
    // id is blank: an empty list reads "restaurants  of 0", with two spaces.
    co_return "restaurants " + restaurants.value(0).id + " of " + QString::number(restaurants.size());
}

// The base is built before the members, so the client already exists when api takes it.
struct RestaurantsRig : PlatformRig
{
    RestaurantsApi api{client};

    // Signing in here puts A1 in place before the first call; the header check below depends on
    // it.
    RestaurantsRig() : PlatformRig(ApiClient::Timing{300ms, 300ms, {30ms, 30ms}}) { signIn(Tokens{"A1", "R1"}); }

    QString run() { return endOf(restaurantsSummary(&api)); }
};

} // namespace

class RestaurantsApiTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void asksForTheUsersRestaurantsWithTheToken()
    {
        RestaurantsRig rig;
        rig.server.on(
            "GET", "/organizations/mine",
            FakeResponse::json(QJsonArray{QJsonObject{{"id", "r1"}, {"kind", "RESTAURANT"}, {"status", "ACTIVE"}}}));
        QCOMPARE(rig.run(), "restaurants r1 of 1");
        const QList<RecordedRequest> sent = rig.server.requests();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QByteArray("GET"));
        QCOMPARE(sent[0].path, "/organizations/mine");
        // Nothing is sent in the query, so the token alone tells the server whose restaurants to
        // list.
        QCOMPARE(sent[0].query.query(), QString());
        QCOMPARE(sent[0].header("Authorization"), QByteArray("Bearer A1"));
    }

    // Only active restaurants are kept; every entry must be an object, and a kept one must read. A
    // refusal reaches the caller as the client's ApiException.
    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("expected");
        // Of four entries, "pending" falls on its status, "shop" on its kind and "nokind" for
        // having no kind, which leaves r2 and a count of 1.
        QTest::newRow("restaurants filtered") << 200 << QByteArray(R"([
            {"id": "pending", "kind": "RESTAURANT", "status": "PENDING"},
            {"id": "shop", "kind": "SHOP", "status": "ACTIVE"},
            {"id": "r2", "kind": "RESTAURANT", "status": "ACTIVE", "myRoles": ["CASHIER"]},
            {"id": "nokind", "status": "ACTIVE"}])")
                                              << "restaurants r2 of 1";
        QTest::newRow("restaurants none active")
            << 200 << QByteArray(R"([{"id": "p", "kind": "RESTAURANT", "status": "PENDING"}])") << "restaurants  of 0";
        // The id is a number, which would not read as text, but the status drops the entry before
        // that matters.
        QTest::newRow("restaurant left out is not read")
            << 200 << QByteArray(R"([{"id": 5, "kind": "RESTAURANT", "status": "SUSPENDED"}])") << "restaurants  of 0";
        // An active restaurant is read in full, so one role that is not text fails the whole
        // answer instead of being skipped.
        QTest::newRow("restaurant kept must read")
            << 200 << QByteArray(R"([{"id": "r", "kind": "RESTAURANT", "status": "ACTIVE", "myRoles": [1]}])")
            << "format";
        // The first entry has no kind and would just be left out; it is the 7 that makes the
        // answer fail.
        QTest::newRow("restaurants element not an object") << 200 << QByteArray(R"([{"id": "r"}, 7])") << "format";
        QTest::newRow("restaurants an object") << 200 << QByteArray("{}") << "format";
        QTest::newRow("restaurants 403") << 403 << QByteArray() << "ApiException 403 FORBIDDEN";
    }
    void answers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, expected);
        RestaurantsRig rig;
        // The answer column counts only for status 200; other rows get an error reply, so the 403
        // row leaves it empty.
        rig.server.on("GET", "/organizations/mine",
                      status == 200 ? FakeResponse::raw(200, answer, "application/json")
                                    : FakeResponse::error(status, "FORBIDDEN", "no"));
        QCOMPARE(rig.run(), expected);
        // One request in failing rows too: neither a refusal nor a bad answer is tried again.
        QCOMPARE(rig.server.requests().size(), 1);
    }
};

QTEST_GUILESS_MAIN(RestaurantsApiTest)
#include "restaurants_api_test.moc"
