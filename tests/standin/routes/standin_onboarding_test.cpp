// The stand-in's onboarding must answer the real onboarding and location clients the way the
// platform does, and turn an approved registration into a live restaurant.
#include "tests/support/async_test.h"
#include "tests/support/memory_backend.h"
#include "tests/support/standin_rig.h"
#include "tools/standin/standin.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"
#include "velmora_plans/data/onboarding_api.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/shop/data/location_api.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

class StandinOnboardingTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinRig> m_rig;
    std::unique_ptr<OnboardingApi> m_api;

    // QVERIFY returns from this helper only: a failed sign-in marks the test as failed, yet the
    // calling test runs on.
    void signIn() { QVERIFY(m_rig->signIn()); }

private Q_SLOTS:
    // Qt Test runs this before each test function, so restaurants registered or plans switched off
    // in one test don't reach the next.
    void init()
    {
        m_rig = std::make_unique<StandinRig>();
        m_api = std::make_unique<OnboardingApi>(m_rig->client);
    }
    void cleanup()
    {
        // The API object was built on the rig's client, so it goes first, while that client still
        // exists.
        m_api.reset();
        m_rig.reset();
    }

    void registrationIsReviewedThenApprovedAndServesOrders()
    {
        // The delay leaves time to read PENDING_REVIEW twice below before the approval comes.
        m_rig->standin.setApprovalDelay(1500);
        signIn();
        const auto catalog = awaited(m_api->catalog());
        QVERIFY(catalog->value && catalog->value->active());
        QCOMPARE(catalog->value->ordered().size(), 3);

        const auto created =
            awaited(m_api->registerRestaurant("Pizzeria El Bahia", QStringLiteral("PLAN_20000"), "31"));
        QVERIFY(created->value);
        const QString id = created->value->id;
        QCOMPARE(created->value->status, QStringLiteral("PENDING_REVIEW"));

        auto mine = awaited(m_api->myRestaurants());
        // Two restaurants were already there, so the new one makes three. It is listed last, which
        // the polling below relies on too.
        QCOMPARE(mine->value->size(), 3);
        QCOMPARE(mine->value->last().status, QStringLiteral("PENDING_REVIEW"));
        // The offer chosen before registering became the new restaurant's request.
        const auto request = awaited(m_api->mine(id));
        QVERIFY(request->value && request->value->request);
        QCOMPARE(request->value->request->offer, QStringLiteral("PLAN_20000"));
        // The amount is in minor units, a hundred to one: 20000 * 100 = 2000000.
        QCOMPARE(request->value->request->amountMinor, 2000000);

        // A pin in Oran is fine; one in Algiers is outside the wilaya; one in the sea is refused.
        LocationApi& location = m_api->location();
        const auto oran = awaited(location.set(id, GeoPlace{35.6971, -0.6308, "Boulevard de la Soummam, Oran"}));
        QVERIFY(oran->value && !oran->value->outsideWilaya);
        // A pin outside the wilaya is still accepted and only flagged, so this one replaces Oran.
        const auto algiers = awaited(location.set(id, GeoPlace{36.7538, 3.0588, "Alger Centre"}));
        QVERIFY(algiers->value && algiers->value->outsideWilaya);
        const auto sea = awaited(location.set(id, GeoPlace{40.0, 5.0, "Mer"}));
        QCOMPARE(sea->errorAs<ApiException>()->code(), QStringLiteral("LOCATION_OUTSIDE_ALGERIA"));
        const auto read = awaited(location.get(id));
        // The first check is that an answer came, the second that it holds a place. The address is
        // still that of Algiers because the refused pin at sea left the saved one alone.
        QVERIFY(read->value && *read->value);
        QCOMPARE((*read->value)->address, QStringLiteral("Alger Centre"));

        // The lambda is called in place because the macro evaluates its expression again on each
        // try, which sends a fresh request every time. The size is checked before last() is read.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const auto now = awaited(m_api->myRestaurants());
                return now->value && now->value->size() == 3 && now->value->last().isActive();
            }(),
            10000);
        OrdersApi orders(m_rig->client);
        const auto live = awaited(orders.orders(id));
        QVERIFY(live->value && !live->value->isEmpty());
    }

    // An agent calls about a paid offer request, then tops the balance up, or refuses a restaurant
    // that has no place on the map to visit.
    void offerRequestsEndChargedOrRejected()
    {
        m_rig->standin.setOfferAgentDelay(150);
        signIn();
        const auto placed = awaited(m_api->registerRestaurant("Grill Es-Salam", QStringLiteral("PLAN_10000"), "16"));
        const auto unplaced = awaited(m_api->registerRestaurant("Snack Nour", QStringLiteral("PLAN_20000"), "16"));
        QVERIFY(placed->value && unplaced->value);
        // Only the first restaurant gets a place; that is what parts the two outcomes below.
        const auto located =
            awaited(m_api->location().set(placed->value->id, GeoPlace{36.7538, 3.0588, "Alger Centre"}));
        QVERIFY(located->value);
        const auto statusOf = [this](const QString& id) {
            const auto answer = awaited(m_api->mine(id));
            // A failed read and a restaurant without a request both give an empty status.
            return answer->value && answer->value->request ? answer->value->request->status : QString();
        };
        // The statuses one read after another shows, each once.
        const auto follow = [&statusOf](const QString& id, const QString& last) {
            QStringList seen;
            const bool ended = QTest::qWaitFor(
                [&] {
                    const QString now = statusOf(id);
                    // Repeated reads of one status add one entry, so reading A, A, B gives the
                    // list A, B.
                    if (seen.isEmpty() || seen.last() != now)
                        seen << now;
                    return now == last;
                },
                10000);
            // On a timeout the statuses seen are dropped, so an empty list means the awaited one
            // never came.
            return ended ? seen : QStringList();
        };
        const QStringList steps = follow(placed->value->id, "CHARGED");
        QVERIFY(steps.size() >= 2);
        // Only the last two are compared, as how many earlier statuses the polling catches depends
        // on timing. The size check above keeps last(2) within the list.
        QCOMPARE(steps.last(2), (QStringList{"CONTACTED", "CHARGED"}));
        QCOMPARE(follow(unplaced->value->id, "REJECTED").last(), QStringLiteral("REJECTED"));
    }

    // With plans switched off there is no catalog to choose from and an offer request is refused.
    void plansCanBeSwitchedOff()
    {
        signIn();
        // Registered while plans are still on and without an offer, so that the later request has
        // a restaurant to name and is the first one made for it.
        const auto created = awaited(m_api->registerRestaurant("Café Atlas", std::nullopt, "16"));
        QVERIFY(created->value);
        m_rig->standin.setPlansDisabled(true);
        const auto catalog = awaited(m_api->catalog());
        // The catalog call still succeeds with plans off; it is the answer that says they are
        // inactive.
        QVERIFY(catalog->value && !catalog->value->active());
        const auto refused = awaited(m_api->request(created->value->id, QStringLiteral("PLAN_10000")));
        QCOMPARE(refused->errorAs<ApiException>()->code(), QStringLiteral("PLANS_DISABLED"));
    }

    void tooManyRegistrationsAreRefused()
    {
        signIn();
        // Snack 0, 1 and 2 must all go through, so the refusal below falls on the fourth in a row.
        for (int i = 0; i < 3; ++i)
            QVERIFY(awaited(m_api->registerRestaurant(QStringLiteral("Snack %1").arg(i), std::nullopt, "16"))->value);
        const auto refused = awaited(m_api->registerRestaurant("Snack 4", std::nullopt, "16"));
        QCOMPARE(refused->errorAs<ApiException>()->code(), QStringLiteral("TOO_MANY_PENDING"));
    }
};

// Creates the application object that the network calls and timed waits need for their event loop,
// then runs the slots.
QTEST_MAIN(StandinOnboardingTest)
#include "standin_onboarding_test.moc"
