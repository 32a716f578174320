// A restaurant's place on the map without the card or the strip, against the fake platform: what a
// read gives, which answers are dropped, and how a save ends.
#include "tests/support/platform_rig.h"
#include "tests/support/settle.h"
#include "velmora_restaurant/shop/data/location_api.h"
#include "velmora_restaurant/shop/state/restaurant_location_controller.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

using SaveOutcome = RestaurantLocationController::SaveOutcome;

// These coordinates and this text differ from the ones the reads answer with (36.7, 3 and
// "Alger"), so a match with them shows that the place came from the save.
const GeoPlace kRestaurantLocationControllerPlace{36.7654, 3.0471,
                                                  QStringLiteral("12 Rue Didouche Mourad, Alger Centre")};

ApiClient::Timing timing()
{
    // Both settings stay below the five seconds a QTRY_ check waits by default: one request gives
    // up after 2 s, and the two retry waits add up to 60 ms.
    ApiClient::Timing timing;
    timing.requestTimeout = 2s;
    timing.readRetryDelays = {30ms, 30ms};
    return timing;
}

// Passing QJsonValue::Null keeps the "location" key in the object with a null value, which is how
// the tests say that the restaurant has no place yet.
QJsonObject settings(const QJsonValue& location)
{
    return QJsonObject{{"mode", "NONE"}, {"location", location}};
}

// Members are built from top to bottom, since the API needs the platform's client and the
// controller needs the API; they are destroyed in the opposite order. The controller sits behind a
// pointer so that a test can destroy it early while the platform, the API and the two lists live
// on.
struct RestaurantLocationControllerRig
{
    PlatformRig platform{timing()};
    LocationApi api{platform.client};
    std::unique_ptr<RestaurantLocationController> controller =
        std::make_unique<RestaurantLocationController>(api, "org_1");
    QList<SaveOutcome> outcomes;
    QList<RestaurantLocation> saved;

    RestaurantLocationControllerRig()
    {
        platform.signIn();
        // This is the default answer. A test that needs another one registers the same route again
        // before it calls load().
        server().on("GET", "/organizations/{org}/delivery-settings", FakeResponse::json(settings(QJsonValue::Null)));
        // Both connections are made before any load or save, so no signal is missed. The lambdas
        // capture this, so the rig must stay where it was built.
        QObject::connect(controller.get(), &RestaurantLocationController::saveFinished,
                         [this](SaveOutcome outcome) { outcomes.append(outcome); });
        QObject::connect(controller.get(), &RestaurantLocationController::locationSaved,
                         [this](const RestaurantLocation& location) { saved.append(location); });
    }
    FakePlatform& server() { return platform.server; }
};

} // namespace

// Each test builds its own rig, so no answer, session or recorded signal passes from one test or
// data row to the next.
class RestaurantLocationControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aReadTellsWhetherThePlaceIsMissing_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("error");
        // A QVariant gives the column three states, to match the optional<bool> of missing():
        // invalid for no value, true for no place, false for a known place.
        QTest::addColumn<QVariant>("missing"); // invalid: not known
        QTest::newRow("no location") << FakeResponse::json(settings(QJsonValue::Null)) << false << QVariant(true);
        // The latitude is text, not a number. One unusable coordinate makes the whole place
        // missing even though the longitude is good, and it does not count as an error.
        QTest::newRow("location without numbers")
            << FakeResponse::json(settings(QJsonObject{{"lat", "36.7"}, {"lng", 3.0}})) << false << QVariant(true);
        // The longitude is the whole number 3 and there is no address: both are accepted, and the
        // place counts as known.
        QTest::newRow("a location") << FakeResponse::json(settings(QJsonObject{{"lat", 36.7}, {"lng", 3}})) << false
                                    << QVariant(false);
        // A failed read must leave missing() without a value. Reporting true here would claim that
        // the restaurant has no place when nobody knows.
        QTest::newRow("read fails") << FakeResponse::error(500, "HTTP_500") << true << QVariant();
        QTest::newRow("not an object") << FakeResponse::json(QJsonArray{}) << false << QVariant(true);
    }
    void aReadTellsWhetherThePlaceIsMissing()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, error);
        QFETCH(QVariant, missing);
        RestaurantLocationControllerRig rig;
        RestaurantLocationController& c = *rig.controller;
        // The controller reports loading before load() has been called, so a view built early does
        // not take "not read yet" for "no place".
        QVERIFY(c.loading());
        QVERIFY(!c.missing());
        rig.server().on("GET", "/organizations/{org}/delivery-settings", answer);
        c.load();
        QTRY_VERIFY(!c.loading());
        QCOMPARE(c.error(), error);
        // Whether there is a value is compared first, because dereferencing an empty optional is
        // undefined behaviour.
        QCOMPARE(c.missing().has_value(), missing.isValid());
        if (missing.isValid())
            QCOMPARE(*c.missing(), missing.toBool());
        // An invalid QVariant does not equal QVariant(false), so the failed read skips this check
        // and location() is dereferenced only when a place is known.
        if (missing == QVariant(false))
            QCOMPARE(c.location()->address, QString()); // an absent address reads as the empty text
    }

    void aRetryAfterAFailedReadShowsTheAnswer()
    {
        RestaurantLocationControllerRig rig;
        RestaurantLocationController& c = *rig.controller;
        rig.server().on("GET", "/organizations/{org}/delivery-settings", FakeResponse::error(500, "HTTP_500"));
        c.load();
        QTRY_VERIFY(c.error());
        // The good answer must be in place before the second load(), or the retry would meet the
        // 500 again.
        rig.server().on("GET", "/organizations/{org}/delivery-settings",
                        FakeResponse::json(settings(QJsonObject{{"lat", 36.7}, {"lng", 3.0}, {"address", "Alger"}})));
        c.load();
        // The retry keeps the error until the answer, without loading again.
        QVERIFY(c.error() && !c.loading());
        QTRY_VERIFY(!c.error());
        QCOMPARE(c.location()->address, QStringLiteral("Alger"));
    }

    void savingTellsTheOutcome_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        // The outcome is carried as an int, and the received one is cast the same way before the
        // two are compared.
        QTest::addColumn<int>("outcome");
        QTest::newRow("saved") << FakeResponse::json(QJsonObject{{"ok", true}}) << int(SaveOutcome::saved);
        // A warning beside "ok" does not undo the save: the place is kept and locationSaved is
        // still emitted, only the outcome differs.
        QTest::newRow("outside the wilaya")
            << FakeResponse::json(QJsonObject{{"ok", true}, {"warning", "OUTSIDE_WILAYA"}})
            << int(SaveOutcome::savedOutsideWilaya);
        // Two different codes under status 400 end in the same outcome, invalid, while the 500
        // further down ends in failed.
        QTest::newRow("zero") << FakeResponse::error(400, "LOCATION_ZERO") << int(SaveOutcome::invalid);
        QTest::newRow("outside Algeria") << FakeResponse::error(400, "LOCATION_OUTSIDE_ALGERIA")
                                         << int(SaveOutcome::invalid);
        QTest::newRow("refused") << FakeResponse::error(500, "HTTP_500") << int(SaveOutcome::failed);
        // The connection closes before the answer is complete. That is told apart from a refusal,
        // where the server did reply.
        QTest::newRow("no answer") << FakeResponse::closeMidway() << int(SaveOutcome::unreachable);
    }
    void savingTellsTheOutcome()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(int, outcome);
        RestaurantLocationControllerRig rig;
        RestaurantLocationController& c = *rig.controller;
        c.load();
        // Waiting for the read first makes missing() a known true. After a save that did not
        // succeed it must still be true, and after a successful one it must have turned false.
        QTRY_COMPARE(c.missing(), std::optional<bool>(true));
        rig.server().on("PUT", "/organizations/{org}/location", answer);
        c.save(kRestaurantLocationControllerPlace);
        QTRY_COMPARE(rig.outcomes.size(), 1);
        QCOMPARE(int(rig.outcomes.first()), outcome);
        const bool saved = outcome == int(SaveOutcome::saved) || outcome == int(SaveOutcome::savedOutsideWilaya);
        // locationSaved comes once for either kind of success and not at all otherwise, whereas
        // saveFinished comes in every row.
        QCOMPARE(rig.saved.size(), saved ? 1 : 0);
        QCOMPARE(c.missing(), std::optional<bool>(!saved));
        if (saved) {
            // The server's answer holds no coordinates, so the controller's place can only be the
            // one handed to save(). The signal has to carry that same place.
            const RestaurantLocation sent{kRestaurantLocationControllerPlace.latitude,
                                          kRestaurantLocationControllerPlace.longitude,
                                          kRestaurantLocationControllerPlace.text};
            QCOMPARE(*c.location(), sent);
            QCOMPARE(rig.saved.first(), sent);
        }
    }

    void aReadOlderThanASaveIsDropped()
    {
        RestaurantLocationControllerRig rig;
        RestaurantLocationController& c = *rig.controller;
        // Holding the read keeps it unanswered until the test chooses, so the save can overtake
        // it.
        rig.server().holdAll("GET", "/organizations/{org}/delivery-settings");
        rig.server().on("PUT", "/organizations/{org}/location", FakeResponse::json(QJsonObject{{"ok", true}}));
        c.load();
        // The read must have reached the server before save() is called; otherwise it would not be
        // sure that it is the older of the two.
        QTRY_COMPARE(rig.server().pending().size(), 1);
        c.save(kRestaurantLocationControllerPlace);
        QTRY_COMPARE(rig.outcomes.size(), 1);
        // This late answer says "no place". If it were taken, it would wipe the saved place and
        // turn missing() back to true, which the last two checks would show.
        rig.server().pending().first()->respond(FakeResponse::json(settings(QJsonValue::Null)));
        // The read from before the save answers late: nothing changes once it has been handled.
        QVERIFY(waitUntilIdle(rig.platform.client));
        QCOMPARE(c.location()->address, kRestaurantLocationControllerPlace.text);
        QCOMPARE(c.missing(), std::optional<bool>(false));
    }

    void anotherRestaurantIsReadAfresh()
    {
        RestaurantLocationControllerRig rig;
        RestaurantLocationController& c = *rig.controller;
        // The two restaurants get separate answers: org_1 has a place at once, while org_2 is held
        // so that the state between the switch and its answer can be looked at.
        rig.server().on("GET", "/organizations/org_1/delivery-settings",
                        FakeResponse::json(settings(QJsonObject{{"lat", 36.7}, {"lng", 3.0}})));
        rig.server().holdAll("GET", "/organizations/org_2/delivery-settings");
        c.load();
        QTRY_COMPARE(c.missing(), std::optional<bool>(false));

        // The spy starts after the first read is done, so it counts only what the switch emits.
        QSignalSpy changed(&c, &RestaurantLocationController::changed);
        c.setOrganizationId("org_2");
        QCOMPARE(changed.size(), 1);
        // The old place is gone as soon as the restaurant changes, before any answer. Otherwise
        // org_1's place could be shown as that of org_2.
        QVERIFY(c.loading() && !c.location() && !c.missing());
        // No load() is called after the switch: setOrganizationId() starts the read itself.
        QTRY_COMPARE(rig.server().pending().size(), 1);
        rig.server().pending().first()->respond(FakeResponse::json(settings(QJsonValue::Null)));
        QTRY_COMPARE(c.missing(), std::optional<bool>(true));
        // The same restaurant again reads nothing.
        c.setOrganizationId("org_2");
        QCOMPARE(rig.server().count("GET", "/organizations/org_2/delivery-settings"), 1);
    }

    void answersAfterTheControllerIsGoneChangeNothing()
    {
        RestaurantLocationControllerRig rig;
        rig.server().holdAll("GET", "/organizations/{org}/delivery-settings");
        rig.server().holdAll("PUT", "/organizations/{org}/location");
        rig.controller->load();
        rig.controller->save(kRestaurantLocationControllerPlace);
        // Both requests must be on their way before the controller goes, or there would be no
        // answer left to arrive too late. It also shows that a save does not wait for a running
        // read.
        QTRY_COMPARE(rig.server().pending().size(), 2);
        // The outcome list belongs to the rig and outlives the controller, so it can still be
        // checked after the late answers.
        rig.controller.reset();
        for (const auto& held : rig.server().pending())
            held->respond(FakeResponse::json(QJsonObject{{"ok", true}}));
        // Nothing is left to tell once the answers have been handled.
        QVERIFY(waitUntilIdle(rig.platform.client));
        QVERIFY(rig.outcomes.isEmpty());
    }
};

QTEST_MAIN(RestaurantLocationControllerTest)
#include "restaurant_location_controller_test.moc"
