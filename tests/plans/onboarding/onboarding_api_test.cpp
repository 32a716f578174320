// The onboarding calls against the fake platform: what is sent, how loose answers read, and which
// failures are the platform's (ApiException) and which are answers of the wrong shape.
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "tests/support/text_table_check.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_plans/data/onboarding_api.h"
#include "velmora_plans/domain/plan_format.h"
#include "velmora_plans/domain/wilaya.h"
#include "velmora_plans/l10n/offer_strings.h"
#include "velmora_plans/l10n/onboarding_texts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// Short limits, so that a call without an answer ends quickly: 300 ms for each request and two
// retries of a read, 30 ms apart.
ApiClient::Timing fastTiming()
{
    ApiClient::Timing timing;
    timing.requestTimeout = 300ms;
    timing.readRetryDelays = {30ms, 30ms};
    return timing;
}

// Reads any JSON value, though a JSON document in Qt takes only an object or an array at its top.
// The text is wrapped in a list and its first entry taken: {"a": 1} is parsed as [{"a": 1}]. Text
// that does not parse gives an undefined value and no error, so a slip in a test's JSON is easy to
// miss.
QJsonValue json(const QByteArray& text)
{
    return QJsonDocument::fromJson('[' + text + ']').array().first();
}

// The base is built first with the short timing, then the API on its client. Signing in comes
// last, so every test starts with a token.
struct OnboardingApiRig : PlatformRig
{
    OnboardingApi api{client};
    OnboardingApiRig() : PlatformRig(fastTiming()) { signIn(); }
};

} // namespace

// Each test sets a route, makes one call and waits for its outcome, then looks at what was read
// and at the last request the platform received. Setting a route again replaces its answer for the
// next call.
class OnboardingApiTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void myRestaurantsKeepsRestaurantsAndReadsAMissingStatusAsActive()
    {
        OnboardingApiRig rig;
        // org_2 is dropped for its kind, not for its missing status. org_3 has null for both name
        // and status, which read as an empty name and ACTIVE.
        rig.server.on("GET", "/organizations/mine", FakeResponse::json(json(R"([
            {"id": "org_1", "kind": "RESTAURANT", "displayName": "Dar El Bahdja", "status": "PENDING_REVIEW"},
            {"id": "org_2", "kind": "PROPERTY", "displayName": "Hôtel Cirta"},
            {"id": "org_3", "kind": "RESTAURANT", "displayName": null, "status": null}])")));
        const auto mine = awaited(rig.api.myRestaurants());
        QVERIFY(mine->value);
        QCOMPARE(*mine->value,
                 (QList<PartnerOrg>{{"org_1", "Dar El Bahdja", "PENDING_REVIEW"}, {"org_3", "", "ACTIVE"}}));
        QVERIFY(mine->value->at(1).isActive());
        // The call carries the token from signing in.
        QCOMPARE(rig.server.requests().last().header("authorization"), QByteArray("Bearer access-1"));

        // An empty list is a success with no restaurants, not a failure.
        rig.server.on("GET", "/organizations/mine", FakeResponse::json(QJsonArray{}));
        QVERIFY(awaited(rig.api.myRestaurants())->value->isEmpty());
    }

    void malformedAnswersFailWithoutBeingPlatformErrors_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("not a list") << QByteArray(R"({"organizations": []})");
        QTest::newRow("entry not an object") << QByteArray(R"(["org_1"])");
        // The id has no default, unlike the name and the status.
        QTest::newRow("restaurant without id") << QByteArray(R"([{"kind": "RESTAURANT", "status": "ACTIVE"}])");
        // A missing or null status is accepted, but one of the wrong type makes the whole answer
        // fail.
        QTest::newRow("status of another type") << QByteArray(R"([{"id": "o", "kind": "RESTAURANT", "status": 3}])");
    }
    void malformedAnswersFailWithoutBeingPlatformErrors()
    {
        QFETCH(QByteArray, answer);
        OnboardingApiRig rig;
        rig.server.on("GET", "/organizations/mine", FakeResponse::json(json(answer)));
        const auto mine = awaited(rig.api.myRestaurants());
        QVERIFY(mine->failed());
        // The platform answered with success here, so the failure must not look like one of its
        // refusals.
        QVERIFY(!mine->errorAs<ApiException>());
    }

    void registrationSendsTheBodyAndDefaultsToUnderReview()
    {
        OnboardingApiRig rig;
        // Only the id comes back. The name is then taken from the call, and the status becomes
        // PENDING_REVIEW, where the list of restaurants would assume ACTIVE.
        rig.server.on("POST", "/organizations", FakeResponse::json(201, QJsonObject{{"id", "org_9"}}));
        const auto created =
            awaited(rig.api.registerRestaurant("Pizzeria El Bahia", QStringLiteral("PLAN_10000"), "31"));
        QCOMPARE(*created->value, (PartnerOrg{"org_9", "Pizzeria El Bahia", "PENDING_REVIEW"}));
        // The whole body is compared, so an extra field would fail as well.
        QCOMPARE(rig.server.requests().last().object(), (QJsonObject{{"kind", "RESTAURANT"},
                                                                     {"displayName", "Pizzeria El Bahia"},
                                                                     {"wilayaCode", "31"},
                                                                     {"offer", "PLAN_10000"}}));

        awaited(rig.api.registerRestaurant("Snack Sétif", std::nullopt, "19"));
        // Without an offer the key is left out, not sent as null.
        QVERIFY(!rig.server.requests().last().object().contains("offer"));

        // A successful answer without an id is still a failure, as there would be no restaurant to
        // refer to.
        rig.server.on("POST", "/organizations", FakeResponse::json(QJsonObject{{"status", "PENDING_REVIEW"}}));
        const auto noId = awaited(rig.api.registerRestaurant("Snack", std::nullopt, "16"));
        QVERIFY(noId->failed() && !noId->errorAs<ApiException>());

        rig.server.on("POST", "/organizations", FakeResponse::error(409, "TOO_MANY_PENDING"));
        QCOMPARE(awaited(rig.api.registerRestaurant("Snack", std::nullopt, "16"))->errorAs<ApiException>()->code(),
                 QStringLiteral("TOO_MANY_PENDING"));
    }

    void catalogReadsLooselyWithItsDefaults()
    {
        OnboardingApiRig rig;
        // Five entries, of which only "junk" is dropped for not being an object. PLAN_9 is kept
        // although it is not a known offer, so four remain.
        rig.server.on("GET", "/plan-offers", FakeResponse::json(json(R"({"enabled": true, "applies": true,
            "offers": [{"code": "FREE"}, "junk", {"code": "PLAN_9"}, {"code": "PLAN_20000", "amountMinor": "2000000",
            "giftMinor": 1999999.9}, {"code": "PLAN_10000", "amountMinor": 1000000}]})")));
        const auto catalog = awaited(rig.api.catalog());
        QCOMPARE(rig.server.requests().last().query.toString(), QStringLiteral("kind=RESTAURANT"));
        QVERIFY(catalog->value);
        const OfferCatalog& c = *catalog->value;
        QCOMPARE(c.offers.size(), 4);
        // The answer names no months, so 24 and 12 are the defaults.
        QCOMPARE(c.paymentValidityMonths, 24);
        QCOMPARE(c.giftValidityMonths, 12);
        // An amount is also accepted as text. A fraction is cut off, not rounded: 1999999.9
        // becomes 1999999.
        QCOMPARE(c.term("PLAN_20000")->amountMinor, 2000000);
        QCOMPARE(c.term("PLAN_20000")->giftMinor, 1999999);
        QVERIFY(c.active());
        QStringList order;
        for (const OfferTerm& offer : c.ordered())
            order << offer.code;
        // ordered() puts the offers in its own order, whatever the answer's, and leaves out the
        // unknown PLAN_9.
        QCOMPARE(order, (QStringList{"PLAN_20000", "PLAN_10000", "FREE"}));

        // Both flags are set, but a catalogue without offers is not active.
        QVERIFY(!OfferCatalog::fromJson(QJsonObject{{"enabled", true}, {"applies", true}}).active());
        // Flags are read more strictly than amounts: the text "true" does not count as true.
        QVERIFY(!OfferCatalog::fromJson(
                     json(R"({"enabled": "true", "applies": true, "offers": [{"code": "FREE"}]})").toObject())
                     .active());
    }

    void offerRequestsReadTheirDefaultsAndSendTheCode()
    {
        OnboardingApiRig rig;
        // A request with neither offer nor status reads as a FREE one that is NEW, and so still
        // open.
        rig.server.on("GET", "/organizations/{org}/offer-request",
                      FakeResponse::json(json(R"({"enabled": true, "request": {"amountMinor": 0}})")));
        const auto mine = awaited(rig.api.mine("org_1"));
        QCOMPARE(rig.server.requests().last().path, QStringLiteral("/organizations/org_1/offer-request"));
        QVERIFY(mine->value->enabled);
        QCOMPARE(mine->value->request->offer, QStringLiteral("FREE"));
        QCOMPARE(mine->value->request->status, QStringLiteral("NEW"));
        QVERIFY(mine->value->request->open());

        // A request that is not an object reads as no request, and the call still succeeds.
        rig.server.on("GET", "/organizations/{org}/offer-request",
                      FakeResponse::json(json(R"({"enabled": true, "request": "none"})")));
        QVERIFY(!awaited(rig.api.mine("org_1"))->value->request);

        rig.server.on("POST", "/organizations/{org}/offer-request", FakeResponse::json(json(R"({
            "id": "ofr_1", "offer": "PLAN_20000", "amountMinor": 2000000, "status": "REJECTED",
            "rejectReason": "Numéro injoignable", "createdAt": "2026-12-14T10:00:00Z",
            "organization": {"displayName": "Dar El Bahdja", "hasAgent": true}})")));
        const auto sent = awaited(rig.api.request("org_1", "PLAN_20000"));
        QCOMPARE(rig.server.requests().last().object(), (QJsonObject{{"offer", "PLAN_20000"}}));
        QCOMPARE(sent->value->rejectReason, QStringLiteral("Numéro injoignable"));
        // A rejected request is on no step, hence -1, and it is no longer open.
        QCOMPARE(sent->value->stepIndex(), -1);
        QVERIFY(!sent->value->open());
        QCOMPARE(sent->value->organization.hasAgent, true);
        // The text is in UTC and is turned into local time on reading. Only the kind of time is
        // checked, since the hour depends on the machine's zone.
        QVERIFY(sent->value->createdAt->timeSpec() == Qt::LocalTime);
    }

    void textTablesAreComplete()
    {
        test::verifyTextTable(OfferStrings::table());
        test::verifyTextTable(OnboardingTexts::table());
    }

    void offerTextsFallBackAndFill()
    {
        const OfferStrings fr = OfferStrings::of(u"fr");
        // 2000000 hundredths are written as 20 000 DA, with the digits isolated from the text
        // around them.
        QCOMPARE(fr.offerName("PLAN_20000", 2000000), QStringLiteral("Offre \u206620\u202F000\u2069\u00A0DA"));
        // The amount of 500 is ignored, as the free offer has a name without one.
        QCOMPARE(OfferStrings::of(u"ar").offerName("FREE", 500), QStringLiteral("مجاني"));
        // An unknown key comes back as it is, which is why an unknown status shows help_LOST on
        // its card.
        QCOMPARE(fr.t(u"st_LOST"), QStringLiteral("st_LOST"));
        // k() finds the _RESTAURANT text for short_FREE and the plain one for short_PLAN_20000.
        QCOMPARE(fr.k(u"short_FREE"), fr.t(u"short_FREE_RESTAURANT"));
        QCOMPARE(fr.k(u"short_PLAN_20000"), fr.t(u"short_PLAN_20000"));
        // A language without texts falls back to Arabic.
        QCOMPARE(OfferStrings::of(u"de").languageCode(), QStringLiteral("ar"));
        // An empty value still replaces its placeholder, leaving the space after the colon.
        QCOMPARE(OfferStrings::of(u"en").t(u"help_REJECTED", {{"reason", ""}}), QStringLiteral("Request rejected: "));
    }

    void datesNumbersAndWilayas()
    {
        // One minute before midnight, so that a shift to a zone further east would show as the
        // 6th.
        QCOMPARE(PlanFormat::date(QDateTime(QDate(2027, 3, 5), QTime(23, 59))),
                 QStringLiteral("\u206605/03/2027\u2069"));
        QCOMPARE(planLtr(u"30"), QStringLiteral("\u206630\u2069"));
        const auto wilayas = Wilaya::all();
        QCOMPARE(wilayas.size(), 58u);
        // The code is the position plus one, padded to two digits: index 0 is "01" and index 57 is
        // "58". So index 15 below is code 16.
        for (size_t i = 0; i < wilayas.size(); ++i)
            QCOMPARE(wilayas[i].code.toString(), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        QCOMPARE(wilayas[15].name(u"ar"), QStringLiteral("الجزائر"));
        QCOMPARE(wilayas[15].name(u"fr"), QStringLiteral("Alger"));
        QCOMPARE(wilayas[57].name(u"ar"), QStringLiteral("المنيعة"));
        // Every capital lies in Algeria, and Algiers' is where Algiers is.
        for (const Wilaya& wilaya : wilayas)
            QVERIFY(wilaya.latitude > 18.9 && wilaya.latitude < 37.2 && wilaya.longitude > -8.7 &&
                    wilaya.longitude < 12);
        // The distance from the stored point to these coordinates must stay under one kilometre,
        // which also tests kmTo().
        QVERIFY(Wilaya::byCode(u"16")->kmTo(36.7538, 3.0588) < 1);
        // A code outside the list gives nothing rather than some default wilaya.
        QVERIFY(!Wilaya::byCode(u"99"));
    }
};

QTEST_GUILESS_MAIN(OnboardingApiTest)
#include "onboarding_api_test.moc"
