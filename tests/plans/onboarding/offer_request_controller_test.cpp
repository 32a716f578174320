// An active restaurant's offer request without its page, against the fake platform.
#include "tests/plans/onboarding/onboarding_fixtures.h"
#include "tests/support/platform_rig.h"
#include "tests/support/settle.h"
#include "velmora_plans/data/onboarding_api.h"
#include "velmora_plans/state/offer_request_controller.h"

#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

using SendError = OfferRequestController::SendError;

// The members are built in this order because each needs the one above it, and they are destroyed
// in reverse, the controller first. The controller is held by pointer so that a test can destroy
// it while the platform lives on.
struct Rig
{
    PlatformRig platform{onboardingTiming()};
    OnboardingApi api{platform.client};
    std::unique_ptr<OfferRequestController> controller = std::make_unique<OfferRequestController>(api, "org_1");

    // Leaves a signed-in platform with an active catalogue and no request yet. Tests replace a
    // route by calling on() again.
    Rig()
    {
        platform.signIn();
        server().on("GET", "/plan-offers", FakeResponse::json(activeCatalog()));
        server().on("GET", "/organizations/{org}/offer-request",
                    FakeResponse::json(QJsonObject{{"enabled", true}, {"request", QJsonValue::Null}}));
    }
    FakePlatform& server() { return platform.server; }
};

} // namespace

class OfferRequestControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row names the one GET that fails. The request is asked only after the catalogue, so in
    // the second row the catalogue has already arrived.
    void aFailedLoadIsRetried_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::newRow("catalog") << "/plan-offers";
        QTest::newRow("request") << "/organizations/org_1/offer-request";
    }
    void aFailedLoadIsRetried()
    {
        QFETCH(QString, failing);
        Rig rig;
        OfferRequestController& c = *rig.controller;
        // For the request row this literal path has to win over the {org} route set by Rig.
        rig.server().on("GET", failing, FakeResponse::error(500, "HTTP_500"));
        c.load();
        QTRY_VERIFY(c.loadFailed());
        // Holds for both rows: a catalogue that arrived is not offered while the request behind it
        // failed.
        QVERIFY(!c.catalog());

        rig.server().on("GET", failing,
                        failing == u"/plan-offers"
                            ? FakeResponse::json(activeCatalog())
                            : FakeResponse::json(QJsonObject{
                                  {"enabled", true}, {"request", offerRequest("PLAN_20000", 2000000, "CONTACTED")}}));
        c.load();
        // Checked with no wait in between: load() itself clears the old failure, before any
        // answer.
        QVERIFY(!c.loadFailed());
        QTRY_VERIFY(c.catalog().has_value());
        QVERIFY(!c.loadFailed());
        // The catalogue row still has the null request from Rig, while the other row now answers
        // with a CONTACTED one.
        QCOMPARE(c.request().has_value(), failing != u"/plan-offers");
    }

    // Only the PLANS_DISABLED code has an error of its own. Any other refusal here, and a
    // connection closed before the answer, end as sendError.
    void aRequestIsSentOrItsRefusalTold_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<int>("error");
        QTest::newRow("offers off") << FakeResponse::error(409, "PLANS_DISABLED") << int(SendError::disabled);
        QTest::newRow("refused") << FakeResponse::error(500, "HTTP_500") << int(SendError::sendError);
        QTest::newRow("no answer") << FakeResponse::closeMidway() << int(SendError::sendError);
        QTest::newRow("sent") << FakeResponse::json(offerRequest("PLAN_10000", 1000000, "NEW")) << int(SendError::none);
    }
    void aRequestIsSentOrItsRefusalTold()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(int, error);
        Rig rig;
        OfferRequestController& c = *rig.controller;
        // The earlier request is REJECTED, so it can be told apart from the NEW one that a
        // successful send brings.
        rig.server().on("GET", "/organizations/{org}/offer-request",
                        FakeResponse::json(QJsonObject{{"enabled", true},
                                                       {"request", offerRequest("PLAN_20000", 2000000, "REJECTED")}}));
        c.load();
        QTRY_VERIFY(c.catalog().has_value());
        c.setPicking(true);

        rig.server().on("POST", "/organizations/{org}/offer-request", answer);
        c.choose("PLAN_10000");
        // sending() is set by choose() itself, before the event loop runs, so the wait below
        // cannot pass too early.
        QVERIFY(c.sending());
        QTRY_VERIFY(!c.sending());
        QCOMPARE(int(c.error()), error);
        // The request goes out with the same path and body in every row, whatever the answer.
        QCOMPARE(rig.server().requests("POST", "/organizations/org_1/offer-request").last().object(),
                 (QJsonObject{{"offer", "PLAN_10000"}}));
        const bool sent = error == int(SendError::none);
        // A refusal keeps the picker open over the request of before.
        QCOMPARE(c.picking(), !sent);
        // A successful answer replaces the request and closes the picker; after a refusal the
        // REJECTED one is still there.
        QCOMPARE(c.request()->status, sent ? QStringLiteral("NEW") : QStringLiteral("REJECTED"));
    }

    void answersAfterTheControllerIsGoneChangeNothing()
    {
        Rig rig;
        // The answer is held until respond() is called, which leaves time to destroy the
        // controller in between.
        rig.server().holdAll("GET", "/plan-offers");
        rig.controller->load();
        // The request must have reached the platform first; otherwise there would be nothing to
        // answer after the reset.
        QTRY_COMPARE(rig.server().pending().size(), 1);
        rig.controller.reset();
        rig.server().pending().first()->respond(FakeResponse::json(activeCatalog()));
        // The load stops at its first answer and the request is never asked: once the answer is
        // handled, nothing is under way.
        QVERIFY(waitUntilIdle(rig.platform.client));
        // Counted only once the client is idle, since a request still on its way would not show
        // yet.
        QCOMPARE(rig.server().count("GET", "/organizations/org_1/offer-request"), 0);
    }
};

QTEST_MAIN(OfferRequestControllerTest)
#include "offer_request_controller_test.moc"
