// The onboarding flow without its screen, against the fake platform: what each load keeps, when the
// reload runs, what a registration and an offer request send and what their failures leave.
#include "tests/plans/onboarding/onboarding_fixtures.h"
#include "tests/support/async_test.h"
#include "tests/support/manual_clock.h"
#include "tests/support/platform_rig.h"
#include "tests/support/settle.h"
#include "velmora_foundation/core/api/kept_answers.h"
#include "velmora_foundation/core/restaurant/restaurants_api.h"
#include "velmora_plans/data/onboarding_api.h"
#include "velmora_plans/domain/wilaya.h"
#include "velmora_plans/state/onboarding_controller.h"
#include "velmora_restaurant/shop/data/location_api.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

using FormError = OnboardingController::FormError;
using OfferError = OnboardingController::OfferError;

const GeoPlace kBahia{35.6971, -0.6308, QStringLiteral("Boulevard de la Soummam, Oran")};

// The controller over the real onboarding API, with a clock that stands still. The platform knows
// no organization, proposes the catalogue and has no offer request until a test says otherwise.
struct OnboardingControllerRig
{
    PlatformRig platform{onboardingTiming()};
    OnboardingApi api{platform.client};
    ManualClock clock;
    std::unique_ptr<OnboardingController> controller;

    OnboardingControllerRig()
    {
        platform.signIn();
        orgs({});
        server().on("GET", "/plan-offers", FakeResponse::json(activeCatalog()));
        server().on("GET", "/organizations/{org}/offer-request",
                    FakeResponse::json(QJsonObject{{"enabled", true}, {"request", QJsonValue::Null}}));
    }

    FakePlatform& server() { return platform.server; }
    void orgs(const QJsonArray& list) { server().on("GET", "/organizations/mine", FakeResponse::json(list)); }

    // Failed first loads are tried again after `retry`'s waits: by default not while a test runs.
    OnboardingController& open(std::chrono::milliseconds poll = 10min, Backoff retry = {10min, 10min})
    {
        controller = std::make_unique<OnboardingController>(api, api.location(),
                                                            OnboardingController::Timing{poll, retry, &clock});
        controller->load();
        return *controller;
    }
    // Opens and waits for the first good load.
    OnboardingController& loaded()
    {
        OnboardingController& c = open();
        [&] { QTRY_VERIFY(c.orgs().has_value()); }();
        return c;
    }
};

// An organization as "/organizations/mine" lists it, with the user's roles.
QJsonObject withRoles(const QString& id, const QString& status, const QStringList& roles)
{
    QJsonObject object = org(id, QStringLiteral("Dar El Bahdja"), status);
    object.insert("myRoles", QJsonArray::fromStringList(roles));
    return object;
}

// One start of the program for user "u-1" with a stored session: its restaurants last known are
// kept in `folder`, which outlives the start, as the program's data folder outlives a run.
struct ProgramStart
{
    OnboardingControllerRig rig;
    explicit ProgramStart(const QString& folder)
    {
        rig.platform.store.writeProfile(Profile{{"id", "u-1"}});
        new KeptAnswers(folder, rig.platform.store, rig.platform.client);
    }
};

} // namespace

class OnboardingControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anActiveOrganizationEndsTheOnboardingAtOnce()
    {
        OnboardingControllerRig rig;
        // A status the platform leaves out counts as active.
        rig.orgs({org("org_1", "Snack Sétif", "PENDING_REVIEW"),
                  QJsonObject{{"id", "org_2"}, {"kind", "RESTAURANT"}, {"displayName", "Dar El Bahdja"}}});
        OnboardingController& c = rig.open(30ms);
        QTRY_VERIFY(c.activeFound());
        QVERIFY(!c.isPolling());
        QVERIFY(!c.orgs());
        // A load asked afterwards does nothing; no timer ever runs.
        c.load();
        drainPostedEvents();
        QCOMPARE(requestsUnderWay(rig.platform.client), 0);
        QVERIFY(!c.isPolling());
        QCOMPARE(rig.server().count("GET", "/organizations/mine"), 1);
        QCOMPARE(rig.server().count("GET", "/plan-offers"), 0);
    }

    // A start while the line is down opens the home on the restaurants and roles the platform last
    // gave, and the home's own read of the list gets them too; the platform's first answer decides.
    void anOfflineStartOpensTheHomeOnTheRestaurantsLastKnown_data()
    {
        QTest::addColumn<QJsonArray>("answer");
        QTest::addColumn<bool>("home");
        QTest::addColumn<int>("generation");
        QTest::addColumn<bool>("registration");
        QTest::newRow("the same") << QJsonArray{withRoles("org_1", "ACTIVE", {"CASHIER"})} << true << 0 << false;
        QTest::newRow("another role") << QJsonArray{withRoles("org_1", "ACTIVE", {"MANAGER"})} << true << 1 << false;
        QTest::newRow("suspended") << QJsonArray{withRoles("org_1", "SUSPENDED", {"CASHIER"})} << false << 0 << false;
        QTest::newRow("no restaurant") << QJsonArray{} << false << 0 << true;
    }
    void anOfflineStartOpensTheHomeOnTheRestaurantsLastKnown()
    {
        QFETCH(QJsonArray, answer);
        QFETCH(bool, home);
        QFETCH(int, generation);
        QFETCH(bool, registration);
        QTemporaryDir folder;
        const QJsonObject cashier = withRoles("org_1", "ACTIVE", {"CASHIER"});
        {
            ProgramStart online(folder.path());
            online.rig.orgs({cashier});
            OnboardingController& first = online.rig.open();
            QTRY_VERIFY(first.activeFound());
            const QString kept = KeptAnswers::pathFor(folder.path(), "u-1", "/organizations/mine");
            QTRY_VERIFY(QFileInfo::exists(kept));
            const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
            QVERIFY(QFileInfo(kept).permissions() & QFile::ReadOwner);
            QVERIFY(!(QFileInfo(kept).permissions() & others));
        }

        ProgramStart offline(folder.path());
        offline.rig.server().on("GET", "/organizations/mine", FakeResponse::closeMidway());
        OnboardingController& c = offline.rig.open();
        QTRY_VERIFY(c.showsHome());
        QVERIFY(!c.activeFound());
        QCOMPARE(c.openedOffline()->size(), 1);
        QCOMPARE(c.openedOffline()->first().roles, QStringList{"CASHIER"});
        RestaurantsApi restaurants(offline.rig.platform.client);
        const auto homeReads = awaited(restaurants.myRestaurants());
        QVERIFY(homeReads->value);
        QCOMPARE(homeReads->value->first().id, QStringLiteral("org_1"));

        offline.rig.orgs(answer);
        c.load();
        QTRY_VERIFY(c.activeFound() || c.orgs());
        QCOMPARE(c.showsHome(), home);
        QCOMPARE(c.homeGeneration(), generation);
        QCOMPARE(c.showsRegistration(), registration);
        QVERIFY(!c.openedOffline());
    }

    // Only a platform that does not answer lets the home open on what it last gave: a refusal is
    // its answer, and another user's restaurants are none of this one's.
    void theHomeOpensOfflineOnlyOnThisUsersListAndNoAnswer()
    {
        QTemporaryDir folder;
        {
            ProgramStart online(folder.path());
            online.rig.orgs({withRoles("org_1", "ACTIVE", {"OWNER"})});
            OnboardingController& first = online.rig.open();
            QTRY_VERIFY(first.activeFound());
            QTRY_VERIFY(QFileInfo::exists(KeptAnswers::pathFor(folder.path(), "u-1", "/organizations/mine")));
        }
        ProgramStart refused(folder.path());
        refused.rig.server().on("GET", "/organizations/mine", FakeResponse::error(403, "FORBIDDEN"));
        OnboardingController& c = refused.rig.open();
        QTRY_VERIFY(c.loadFailed());
        QVERIFY(!c.showsHome());

        ProgramStart other(folder.path());
        other.rig.platform.store.writeProfile(Profile{{"id", "u-2"}});
        other.rig.server().on("GET", "/organizations/mine", FakeResponse::closeMidway());
        OnboardingController& theirs = other.rig.open();
        QTRY_VERIFY(theirs.loadFailed());
        drainPostedEvents();
        QVERIFY(!theirs.showsHome());
    }

    void theFirstGoodLoadStartsTheReloadAndApprovalEndsIt()
    {
        OnboardingControllerRig rig;
        rig.server().on("GET", "/organizations/mine", FakeResponse::error(500, "HTTP_500"));
        // Long enough a period for one reload to end before the next starts.
        OnboardingController& c = rig.open(300ms);
        QTRY_VERIFY(c.loadFailed());
        QVERIFY(!c.orgs());
        QVERIFY(!c.isPolling());

        // Reads are retried twice: three answers make one failed load.
        const FakeResponse down = FakeResponse::error(502, "HTTP_502");
        rig.server().onSequence("GET", "/organizations/mine",
                                {FakeResponse::json(QJsonArray{org("org_1", "Dar El Bahdja", "PENDING_REVIEW")}), down,
                                 down, down, FakeResponse::json(QJsonArray{org("org_1", "Dar El Bahdja", "ACTIVE")})});
        // What each change shows between the first good load and the approval.
        bool failedReloadKeptTheList = false;
        connect(&c, &OnboardingController::changed, this, [&] {
            if (c.loadFailed() && c.orgs() && c.waiting().size() == 1 && c.isPolling())
                failedReloadKeptTheList = true;
        });
        c.load(); // Retry
        QTRY_VERIFY(c.orgs().has_value());
        QVERIFY(!c.loadFailed());
        QVERIFY(c.isPolling());
        QVERIFY(!c.showsRegistration());

        // A failed reload keeps what was read and the timer; the next good one sees the approval.
        QTRY_VERIFY_WITH_TIMEOUT(c.activeFound(), 10000);
        QVERIFY(failedReloadKeptTheList);
        QVERIFY(!c.isPolling());
    }

    // A program started on a flaky line reaches the home by itself: each failed first load is tried
    // again after a longer wait, up to the longest, and the first good answer ends the tries.
    void aFailingFirstLoadIsTriedAgainByItselfUntilItIsGood()
    {
        OnboardingControllerRig rig;
        // Four loads fail, each after three requests (the client tries a read three times); the
        // fifth finds the restaurant approved.
        QList<FakeResponse> answers(12, FakeResponse::error(502, "HTTP_502"));
        answers.append(FakeResponse::json(QJsonArray{org("org_1", "Dar El Bahdja", "ACTIVE")}));
        rig.server().onSequence("GET", "/organizations/mine", answers);
        QElapsedTimer elapsed;
        elapsed.start();
        QList<qint64> arrivals;
        connect(&rig.server(), &FakePlatform::requestReceived, this, [&](const RecordedRequest& request) {
            if (request.path.endsWith("/organizations/mine"))
                arrivals.append(elapsed.elapsed());
        });

        OnboardingController& c = rig.open(10min, Backoff{60ms, 240ms});
        // The wait each failure announces, on the controller's clock.
        QList<qint64> announced;
        bool waiting = false;
        connect(&c, &OnboardingController::changed, this, [&] {
            if (c.nextTryAt() && !waiting)
                announced.append(rig.clock.now().msecsTo(*c.nextTryAt()));
            waiting = c.nextTryAt().has_value();
            if (waiting)
                QVERIFY(c.loadFailed() && c.secondsToNextTry() == 1);
        });
        QTRY_VERIFY_WITH_TIMEOUT(c.activeFound(), 10000);
        QCOMPARE(announced, (QList<qint64>{60, 120, 240, 240}));
        QCOMPARE(arrivals.size(), 13);
        // Each new load came after its wait (a coarse timer may end up to a twentieth early).
        for (int load = 0; load < announced.size(); ++load) {
            const qint64 gap = arrivals[3 * load + 3] - arrivals[3 * load + 2];
            QVERIFY2(gap >= announced[load] * 9 / 10, qPrintable(QStringLiteral("load %1: %2 ms").arg(load).arg(gap)));
        }
        // Nothing waits or reloads any more.
        QVERIFY(!c.nextTryAt());
        QVERIFY(!c.isPolling());
    }

    void retryTriesAtOnceAndStartsTheWaitsOver()
    {
        OnboardingControllerRig rig;
        rig.server().on("GET", "/organizations/mine", FakeResponse::error(502, "HTTP_502"));
        OnboardingController& c = rig.open(10min, Backoff{300ms, 10min});
        const auto wait = [&] { return c.nextTryAt() ? rig.clock.now().msecsTo(*c.nextTryAt()) : -1; };
        QTRY_COMPARE(wait(), 300);
        // The second failed load, tried by itself, waits twice as long.
        QTRY_COMPARE(rig.server().count("GET", "/organizations/mine"), 6);
        QTRY_COMPARE(wait(), 600);
        QCOMPARE(c.secondsToNextTry(), 1);

        c.load(); // Retry
        QVERIFY(!c.nextTryAt());
        QCOMPARE(c.secondsToNextTry(), 0);
        QTRY_COMPARE(rig.server().count("GET", "/organizations/mine"), 9);
        QTRY_COMPARE(wait(), 300);

        // Gone, it tries no more: a controller made in its place loads, waits as long as the try
        // that was due and tries again, and the platform hears only that one's two loads.
        const int sent = rig.server().count("GET", "/organizations/mine");
        rig.controller.reset();
        OnboardingController& next = rig.open(10min, Backoff{300ms, 10min});
        const auto nextWait = [&] { return next.nextTryAt() ? rig.clock.now().msecsTo(*next.nextTryAt()) : -1; };
        QTRY_COMPARE(nextWait(), 600);
        QCOMPARE(rig.server().count("GET", "/organizations/mine"), sent + 6);
    }

    void aLoadKeepsWhatCouldNotBeReadAgain()
    {
        OnboardingControllerRig rig;
        rig.orgs({org("org_1", "Dar El Bahdja", "PENDING_REVIEW"), org("org_2", "Snack Hydra", "REJECTED")});
        rig.server().on("GET", "/organizations/{org}/offer-request",
                        FakeResponse::json(
                            QJsonObject{{"enabled", true}, {"request", offerRequest("PLAN_20000", 2000000, "NEW")}}));
        OnboardingController& c = rig.loaded();
        QCOMPARE(c.request("org_1")->status, QStringLiteral("NEW"));
        // Only organizations under review are asked for their request.
        QCOMPARE(rig.server().count("GET", "/organizations/org_1/offer-request"), 1);
        QCOMPARE(rig.server().count("GET", "/organizations/org_2/offer-request"), 0);

        // Catalog and request fail: both stay as they were, and the load still counts as good.
        rig.server().on("GET", "/plan-offers", FakeResponse::error(500, "HTTP_500"));
        rig.server().on("GET", "/organizations/{org}/offer-request", FakeResponse::error(500, "HTTP_500"));
        rig.orgs({org("org_1", "Dar El Bahdja", "PENDING_REVIEW"), org("org_3", "Grill Sidi Yahia", "PENDING_REVIEW")});
        c.load();
        QTRY_COMPARE(c.waiting().size(), 2);
        QVERIFY(c.catalog().active());
        QCOMPARE(c.request("org_1")->status, QStringLiteral("NEW"));
        QVERIFY(!c.request("org_3"));
        QVERIFY(!c.loadFailed());

        // Offers switched off: no request is asked and none is kept.
        rig.server().on("GET", "/plan-offers", FakeResponse::json(QJsonObject{{"enabled", false}}));
        const int asked = rig.server().requests().size();
        c.load();
        QTRY_VERIFY(!c.catalog().active());
        QVERIFY(!c.request("org_1"));
        for (const RecordedRequest& r : rig.server().requests().mid(asked))
            QVERIFY2(!r.path.endsWith("/offer-request"), qPrintable(r.path));
    }

    void theFormIsCheckedBeforeAnythingIsSent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("wilaya");
        QTest::addColumn<int>("error");
        QTest::newRow("one letter, no wilaya") << " A  "
                                               << "" << int(FormError::nameTooShort);
        QTest::newRow("spaces only") << "    "
                                     << "16" << int(FormError::nameTooShort);
        QTest::newRow("name, no wilaya") << "Le Tlemcenien"
                                         << "" << int(FormError::chooseWilaya);
    }
    void theFormIsCheckedBeforeAnythingIsSent()
    {
        QFETCH(QString, name);
        QFETCH(QString, wilaya);
        QFETCH(int, error);
        OnboardingControllerRig rig;
        OnboardingController& c = rig.loaded();
        if (!wilaya.isEmpty())
            c.chooseWilaya(wilaya);
        c.submit(name);
        QCOMPARE(int(c.formError()), error);
        QVERIFY(!c.registering());
        QCOMPARE(rig.server().count("POST", "/organizations"), 0);
    }

    void aRegistrationSendsTheFormSavesThePlaceAndReloads()
    {
        OnboardingControllerRig rig;
        OnboardingController& c = rig.loaded();
        QVERIFY(c.showsRegistration() && c.picksOffer());
        c.chooseOffer("PLAN_10000");
        QVERIFY(!c.picksOffer());
        c.chooseWilaya("31");
        c.setPickedPlace(kBahia);
        QCOMPARE(rig.server().count("PUT", "/organizations/org_9/location"), 0);

        rig.server().holdAll("POST", "/organizations");
        rig.server().on("PUT", "/organizations/{org}/location", FakeResponse::json(QJsonObject{{"ok", true}}));
        QSignalSpy registered(&c, &OnboardingController::registered);
        c.submit("  Pizzeria El Bahia ");
        QVERIFY(c.registering());
        QCOMPARE(c.formError(), FormError::none);
        QTRY_COMPARE(rig.server().pending().size(), 1);
        QCOMPARE(rig.server().pending().first()->request().object(), (QJsonObject{{"kind", "RESTAURANT"},
                                                                                  {"displayName", "Pizzeria El Bahia"},
                                                                                  {"wilayaCode", "31"},
                                                                                  {"offer", "PLAN_10000"}}));
        rig.orgs({org("org_9", "Pizzeria El Bahia", "PENDING_REVIEW")});
        rig.server().pending().first()->respond(FakeResponse::json(201, QJsonObject{{"id", "org_9"}}));
        QTRY_COMPARE(registered.size(), 1);
        QCOMPARE(rig.server().requests("PUT", "/organizations/org_9/location").first().object(),
                 (QJsonObject{{"lat", kBahia.latitude}, {"lng", kBahia.longitude}, {"address", kBahia.text}}));
        // Everything chosen for it is cleared; the reload shows it under review.
        QVERIFY(!c.registering() && !c.chosenOffer() && !c.wilayaCode() && !c.pickedPlace());
        QVERIFY(!c.locationFailed());
        QTRY_COMPARE(c.waiting().size(), 1);
        QVERIFY(!c.showsRegistration());
    }

    // The map opens on the chosen wilaya, and a pin in another wilaya is pointed out; the place
    // may still be sent.
    void aPlaceOutsideTheWilayaIsPointedOut_data()
    {
        QTest::addColumn<QString>("wilaya");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<bool>("outside");
        QTest::newRow("Algiers, Bab Ezzouar") << "16" << 36.726 << 3.183 << false;
        QTest::newRow("Algiers, a Sétif address") << "16" << 36.19 << 5.41 << true;
        QTest::newRow("Algiers, Rouiba nearer Boumerdès") << "16" << 36.738 << 3.281 << false;
        QTest::newRow("Oran, Bir El Djir") << "31" << 35.72 << -0.545 << false;
        QTest::newRow("Oran, an Algiers address") << "31" << 36.754 << 3.059 << true;
    }
    void aPlaceOutsideTheWilayaIsPointedOut()
    {
        QFETCH(QString, wilaya);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(bool, outside);
        OnboardingControllerRig rig;
        OnboardingController& c = rig.loaded();
        QVERIFY(!c.wilayaCentre());
        c.chooseWilaya(wilaya);
        const std::optional<std::pair<double, double>> centre = c.wilayaCentre();
        QVERIFY(centre);
        QCOMPARE(*centre, (std::pair{Wilaya::byCode(wilaya)->latitude, Wilaya::byCode(wilaya)->longitude}));
        QVERIFY(!c.placeSeemsOutsideWilaya());
        c.setPickedPlace(GeoPlace{latitude, longitude, QStringLiteral("address")});
        QCOMPARE(c.placeSeemsOutsideWilaya(), outside);
    }

    void aPlaceNotSavedKeepsTheRegistrationAndIsNoted()
    {
        OnboardingControllerRig rig;
        rig.server().on("GET", "/plan-offers", FakeResponse::json(QJsonObject{{"enabled", false}}));
        OnboardingController& c = rig.loaded();
        // An offer chosen while the catalog was active is not sent once it is off.
        c.chooseOffer("PLAN_20000");
        c.chooseWilaya("16");
        c.setPickedPlace(kBahia);
        rig.server().on("POST", "/organizations", FakeResponse::json(201, QJsonObject{{"id", "org_5"}}));
        rig.server().on("PUT", "/organizations/{org}/location", FakeResponse::error(400, "LOCATION_ZERO"));
        rig.orgs({org("org_5", "Grill Sidi Yahia", "PENDING_REVIEW")});
        c.submit("Grill Sidi Yahia");
        QTRY_VERIFY(c.locationFailed());
        QVERIFY(!rig.server().requests("POST", "/organizations").first().object().contains("offer"));
        QTRY_COMPARE(c.waiting().size(), 1);
        c.clearLocationFailed();
        QVERIFY(!c.locationFailed());
    }

    void aRefusedRegistrationKeepsTheChoices_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<int>("error");
        QTest::newRow("too many") << FakeResponse::error(409, "TOO_MANY_PENDING") << int(FormError::tooManyPending);
        QTest::newRow("refused") << FakeResponse::error(500, "HTTP_500") << int(FormError::registerFailed);
        QTest::newRow("no answer") << FakeResponse::closeMidway() << int(FormError::unreachable);
        QTest::newRow("unreadable answer")
            << FakeResponse::json(201, QJsonObject{{"id", 7}}) << int(FormError::registerFailed);
    }
    void aRefusedRegistrationKeepsTheChoices()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(int, error);
        OnboardingControllerRig rig;
        OnboardingController& c = rig.loaded();
        c.chooseOffer("FREE");
        c.chooseWilaya("09");
        c.setPickedPlace(kBahia);
        rig.server().on("POST", "/organizations", answer);
        QSignalSpy registered(&c, &OnboardingController::registered);
        c.submit("Cafe Milano");
        QTRY_VERIFY(!c.registering());
        QCOMPARE(int(c.formError()), error);
        QCOMPARE(c.chosenOffer(), QStringLiteral("FREE"));
        QCOMPARE(c.wilayaCode(), QStringLiteral("09"));
        QCOMPARE(c.pickedPlace(), kBahia);
        QCOMPARE(registered.size(), 0);
        QCOMPARE(rig.server().count("PUT", "/organizations/org_1/location"), 0);
    }

    void anOfferRequestIsStoredOrItsRefusalTold()
    {
        OnboardingControllerRig rig;
        rig.orgs({org("org_2", "Snack Hydra", "PENDING_REVIEW")});
        OnboardingController& c = rig.loaded();
        QVERIFY(!c.request("org_2"));
        c.setChangingOfferFor(QStringLiteral("org_2"));

        rig.server().on("POST", "/organizations/{org}/offer-request", FakeResponse::error(403, "PLANS_DISABLED"));
        c.changeOffer("org_2", "PLAN_10000");
        QTRY_COMPARE(c.offerError(), OfferError::disabled);
        QCOMPARE(c.changingOfferFor(), QStringLiteral("org_2"));
        rig.server().on("POST", "/organizations/{org}/offer-request", FakeResponse::error(500, "HTTP_500"));
        c.changeOffer("org_2", "PLAN_10000");
        QCOMPARE(c.offerError(), OfferError::none);
        QTRY_COMPARE(c.offerError(), OfferError::sendError);

        rig.server().on("POST", "/organizations/{org}/offer-request",
                        FakeResponse::json(offerRequest("PLAN_10000", 1000000, "NEW")));
        c.changeOffer("org_2", "PLAN_10000");
        QTRY_VERIFY(c.request("org_2").has_value());
        QCOMPARE(c.request("org_2")->offer, QStringLiteral("PLAN_10000"));
        QVERIFY(!c.changingOfferFor());
        QCOMPARE(c.offerError(), OfferError::none);
        QCOMPARE(rig.server().requests("POST", "/organizations/org_2/offer-request").last().object(),
                 (QJsonObject{{"offer", "PLAN_10000"}}));
    }

    void answersAfterTheControllerIsGoneChangeNothing()
    {
        OnboardingControllerRig rig;
        rig.orgs({org("org_1", "Dar El Bahdja", "PENDING_REVIEW")});
        OnboardingController& c = rig.loaded();
        c.chooseWilaya("16");
        c.setPickedPlace(kBahia);
        rig.server().holdAll("POST", "/organizations");
        rig.server().holdAll("GET", "/organizations/mine");
        rig.server().on("PUT", "/organizations/{org}/location", FakeResponse::json(QJsonObject{{"ok", true}}));
        c.submit("Grill Sidi Yahia");
        c.load();
        QTRY_COMPARE(rig.server().pending().size(), 2);
        rig.controller.reset();
        for (const auto& held : rig.server().pending())
            held->respond(held->request().method == "POST" ? FakeResponse::json(201, QJsonObject{{"id", "org_5"}})
                                                           : FakeResponse::json(QJsonArray{}));
        // The place of the created restaurant is still saved.
        QTRY_COMPARE(rig.server().count("PUT", "/organizations/org_5/location"), 1);
    }
};

QTEST_MAIN(OnboardingControllerTest)
#include "onboarding_controller_test.moc"
