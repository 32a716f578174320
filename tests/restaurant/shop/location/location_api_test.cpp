// The location calls against the fake platform: the saved place and its warning, the stored place
// read from the delivery settings, and the geocoding the map picker asks for.
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/shop/data/location_api.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// Short waits keep the tests with failing answers quick. The timing goes into the PlatformRig
// constructor, so it is set before the first request.
ApiClient::Timing fastTiming()
{
    ApiClient::Timing timing;
    timing.requestTimeout = 300ms;
    timing.readRetryDelays = {30ms, 30ms};
    return timing;
}

// The brackets let a bare value of any kind go through QJsonDocument, which expects an array or
// object at the root. For example, [1, 2] is parsed as [[1, 2]] and its first element is the array
// wanted.
QJsonValue json(const QByteArray& text)
{
    return QJsonDocument::fromJson('[' + text + ']').array().first();
}

// The base class is built first, so client exists when api takes it, and signIn runs last. Each
// test that talks to the server makes its own Rig, so registered answers don't carry over.
struct Rig : PlatformRig
{
    LocationApi api{client};
    Rig() : PlatformRig(fastTiming()) { signIn(); }
};

const GeoPlace kGrandePoste{36.7729, 3.0588, QStringLiteral("Grande Poste, Alger Centre")};

} // namespace

// A request test registers an answer for a method and route, awaits the call and inspects the
// result or the recorded request. Registering the same route again replaces its answer, which lets
// one test go through several outcomes.
class LocationApiTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void coordinatesTravelAsTheirShortestDecimalText_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<QString>("text");
        QTest::newRow("as typed") << 36.1898 << "36.1898";
        // A whole number keeps one decimal, so the text is "36.0" and not "36".
        QTest::newRow("whole") << 36.0 << "36.0";
        QTest::newRow("negative") << -0.6308 << "-0.6308";
        // QString::number with its default format would give "1e-05" here.
        QTest::newRow("tiny, never an exponent") << 0.00001 << "0.00001";
        // All 16 significant digits must survive; the six digits QString::number gives by default
        // would cut this to 5.41081.
        QTest::newRow("long") << 5.410812345678901 << "5.410812345678901";
    }
    void coordinatesTravelAsTheirShortestDecimalText()
    {
        QFETCH(double, degrees);
        QFETCH(QString, text);
        QCOMPARE(LocationApi::coordinateText(degrees), text);
        // QCOMPARE allows doubles a small relative tolerance, so the exact digits are pinned by
        // the text comparison above.
        QCOMPARE(text.toDouble(), degrees);
    }

    void setSendsThePlaceAndReadsTheWarning()
    {
        Rig rig;
        rig.server.on("PUT", "/organizations/{org}/location", FakeResponse::json(QJsonObject{{"ok", true}}));
        const auto saved = awaited(rig.api.set("org_1", kGrandePoste));
        // The whole body is compared, so an extra key would fail the test. The place's text
        // travels as "address".
        QCOMPARE(rig.server.requests().last().object(),
                 (QJsonObject{{"lat", 36.7729}, {"lng", 3.0588}, {"address", "Grande Poste, Alger Centre"}}));
        // The answer holds just "ok", so the saved location has to come from the place that was
        // sent.
        QCOMPARE(saved->value->location, (RestaurantLocation{36.7729, 3.0588, "Grande Poste, Alger Centre"}));
        QVERIFY(!saved->value->outsideWilaya);

        rig.server.on("PUT", "/organizations/{org}/location",
                      FakeResponse::json(QJsonObject{{"ok", true}, {"warning", "OUTSIDE_WILAYA"}}));
        // A warning still counts as a success: the result has a value, with outsideWilaya set.
        QVERIFY(awaited(rig.api.set("org_1", kGrandePoste))->value->outsideWilaya);

        // A refusal arrives as an ApiException carrying the platform's code, which callers can use
        // to tell this case from other errors.
        rig.server.on("PUT", "/organizations/{org}/location", FakeResponse::error(400, "LOCATION_OUTSIDE_ALGERIA"));
        QCOMPARE(awaited(rig.api.set("org_1", kGrandePoste))->errorAs<ApiException>()->code(),
                 QStringLiteral("LOCATION_OUTSIDE_ALGERIA"));
    }

    void getReadsTheLocationOfTheDeliverySettings_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("address");
        // The whole number 36 is accepted as a latitude, and the unrelated "mode" key is ignored.
        QTest::newRow("stored")
            << QByteArray(R"({"mode": "OWN", "location": {"lat": 36, "lng": 3.05, "address": "Bab El Oued"}})") << true
            << "Bab El Oued";
        QTest::newRow("no address") << QByteArray(R"({"location": {"lat": 36.1, "lng": 3.05}})") << true << "";
        QTest::newRow("null") << QByteArray(R"({"location": null})") << false << "";
        // A number sent as text isn't converted, so the whole location counts as absent.
        QTest::newRow("lat as text") << QByteArray(R"({"location": {"lat": "36.1", "lng": 3.05}})") << false << "";
        QTest::newRow("not an object") << QByteArray(R"([1, 2])") << false << "";
    }
    void getReadsTheLocationOfTheDeliverySettings()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, found);
        QFETCH(QString, address);
        Rig rig;
        rig.server.on("GET", "/organizations/{org}/delivery-settings", FakeResponse::json(json(answer)));
        const auto read = awaited(rig.api.get("org_1"));
        // Two levels are checked: the outer value says the call succeeded, the inner one whether a
        // location was found. Malformed answers in the rows end as "not found", not as an error.
        QVERIFY(read->value);
        QCOMPARE(read->value->has_value(), found);
        if (found)
            QCOMPARE((*read->value)->address, address);
    }

    void reverseAsksWithTheNumbersAndTurnsPlatformFailuresIntoNone()
    {
        Rig rig;
        rig.server.on(
            "GET", "/geocode/reverse",
            FakeResponse::json(json(R"({"result": {"lat": 36.19, "lng": 5.41, "text": "Ain El Fouara, Sétif"}})")));
        const auto found = awaited(rig.api.reverse("fr", 36.0, 5.4108));
        const RecordedRequest asked = rig.server.requests().last();
        // The query uses the same decimal form as coordinateText, hence "36.0" for a whole degree.
        QCOMPARE(asked.query.queryItemValue("lat"), QStringLiteral("36.0"));
        QCOMPARE(asked.query.queryItemValue("lng"), QStringLiteral("5.4108"));
        QCOMPARE(asked.query.queryItemValue("lang"), QStringLiteral("fr"));
        QCOMPARE(found->value->value().text, QStringLiteral("Ain El Fouara, Sétif"));

        rig.server.on("GET", "/geocode/reverse", FakeResponse::error(503, "GEOCODER_DOWN"));
        const auto down = awaited(rig.api.reverse("fr", 36.0, 5.4108));
        // The call succeeds with an empty place, so a geocoder that is down looks the same as a
        // point without a result. The connection cut below must end the same way.
        QVERIFY(down->value && !*down->value);
        rig.server.on("GET", "/geocode/reverse", FakeResponse::closeMidway());
        const auto cut = awaited(rig.api.reverse("ar", 36.0, 5.4108));
        QVERIFY(cut->value && !*cut->value);
    }

    void searchKeepsTheValidPlacesInOrderAndLetsFailuresThrough()
    {
        Rig rig;
        // The middle entry has text as its latitude and is dropped alone, so index 1 of the result
        // is the third entry.
        rig.server.on("GET", "/geocode/search", FakeResponse::json(json(R"({"results": [
            {"lat": 35.69, "lng": -0.63, "text": "Front de Mer, Oran"}, {"lat": "x", "lng": 1, "text": "bad"},
            {"lat": 35.7, "lng": -0.64, "text": "Place du 1er Novembre, Oran"}]})")));
        const auto found = awaited(rig.api.search("Sétif", "ar"));
        // FullyDecoded turns percent escapes back into characters, so the value can be compared
        // with the word as typed.
        QCOMPARE(rig.server.requests().last().query.queryItemValue("q", QUrl::FullyDecoded), QStringLiteral("Sétif"));
        QCOMPARE(found->value->size(), 2);
        QCOMPARE(found->value->at(1).text, QStringLiteral("Place du 1er Novembre, Oran"));

        // A "results" value that isn't a list gives an empty result, not a failure.
        rig.server.on("GET", "/geocode/search", FakeResponse::json(QJsonObject{{"results", "none"}}));
        QVERIFY(awaited(rig.api.search("Oran", "ar"))->value->isEmpty());
        // Unlike reverse, search passes the failure on, with its HTTP status.
        rig.server.on("GET", "/geocode/search", FakeResponse::error(500, "HTTP_500"));
        QCOMPARE(awaited(rig.api.search("Oran", "ar"))->errorAs<ApiException>()->status(), 500);
    }
};

QTEST_GUILESS_MAIN(LocationApiTest)
#include "location_api_test.moc"
