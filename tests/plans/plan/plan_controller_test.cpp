// The plan controller over the real API client against the fake platform: loads, the refusals the
// client reports through the plan-lock channel, and which lock the home gets to announce.
#include "tests/support/async_test.h"
#include "tests/support/manual_clock.h"
#include "tests/support/platform_rig.h"
#include "tests/support/settle.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_plans/data/plan_api.h"
#include "velmora_plans/state/plan_controller.h"
#include "velmora_plans/state/plan_lock_events.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

const QString kPlanPath = QStringLiteral("/organizations/r1/plan");

ApiClient::Timing fastTiming()
{
    ApiClient::Timing timing;
    timing.requestTimeout = 2s;
    timing.readRetryDelays = {10ms, 10ms};
    return timing;
}

QJsonObject planJson(const QStringList& locked, bool featuresOpen = false)
{
    return {{"enabled", true},
            {"applies", true},
            {"plan", featuresOpen ? "PAID" : "FREE"},
            {"featuresOpen", featuresOpen},
            {"lockedFeatures", QJsonArray::fromStringList(locked)}};
}

// The client reports locks as start-up makes it do; the controller loads the plan of "r1".
struct Rig : PlatformRig
{
    PlanApi api{client};
    ManualClock clock;
    std::unique_ptr<PlanController> plan;

    explicit Rig(std::chrono::milliseconds period = PlanController::defaultPeriod) : PlatformRig(fastTiming())
    {
        signIn();
        client.onPlanLocked = [](const QString& feature, const QString& path) {
            PlanLockEvents::instance().report(feature, path);
        };
        server.on("GET", "/organizations/r1/pos/tabs",
                  FakeResponse::error(403, "PLAN_FEATURE_LOCKED", "locked", QJsonObject{{"feature", "POS"}}));
        server.on("GET", "/organizations/r1/kitchen",
                  FakeResponse::error(403, "PLAN_FEATURE_LOCKED", "locked", QJsonObject{{"feature", "KITCHEN"}}));
        server.on("GET", "/organizations/r1/bare", FakeResponse::error(403, "PLAN_FEATURE_LOCKED"));
        // An owner's other restaurant, on a plan without reports.
        server.on("GET", "/organizations/r2/reports/sales",
                  FakeResponse::error(403, "PLAN_FEATURE_LOCKED", "locked", QJsonObject{{"feature", "REPORTS"}}));
        server.on("GET", "/organizations/r1/reports/sales",
                  FakeResponse::error(403, "PLAN_FEATURE_LOCKED", "locked", QJsonObject{{"feature", "REPORTS"}}));
        PlanApi* plans = &api;
        plan = std::make_unique<PlanController>([plans] { return plans->plan(QStringLiteral("r1")); }, clock, period);
    }

    int loads() const { return server.count("GET", kPlanPath); }

    // Starts and waits for the first load to end.
    void startAndLoad()
    {
        plan->start();
        QTRY_VERIFY(loads() == 1 && !plan->loading());
    }

    // A refused call, whose catch records what the controller says of the feature at that moment.
    std::shared_ptr<Outcome<bool>> refused(const QString& path, const QString& feature)
    {
        return start(lockedWhenCaught(&client, plan.get(), path, feature));
    }

    static QCoro::Task<bool> lockedWhenCaught(ApiClient* client, PlanController* plan, QString path, QString feature)
    {
        try {
            auto call = client->getJson(path);
            co_await std::move(call);
        } catch (const ApiException& e) {
            if (e.code() == QLatin1String("PLAN_FEATURE_LOCKED"))
                co_return plan->locked(feature);
            throw;
        }
        co_return false;
    }
};

} // namespace

class PlanControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsAtStartThenEveryPeriod()
    {
        Rig rig(60ms);
        rig.server.on("GET", kPlanPath, FakeResponse::json(planJson({"TABLES"})));
        QVERIFY(!rig.plan->active());
        rig.plan->start();
        QCOMPARE(rig.loads(), 0);
        QTRY_VERIFY(rig.plan->plan().has_value());
        QVERIFY(rig.plan->active());
        QVERIFY(rig.plan->locked("TABLES"));
        QVERIFY(!rig.plan->locked("POS"));
        QTRY_VERIFY(rig.loads() >= 3);

        // A failure keeps the plan known and records the error; the next load clears it.
        rig.server.on("GET", kPlanPath, FakeResponse::error(500, "BOOM"));
        QTRY_VERIFY(rig.plan->error() != nullptr);
        QVERIFY(rig.plan->plan().has_value());
        rig.server.on("GET", kPlanPath, FakeResponse::json(planJson({})));
        QTRY_VERIFY(rig.plan->error() == nullptr && !rig.plan->locked("TABLES"));
    }

    // The loads of the period tell no one of the plan they had already, and show no progress; a
    // plan that changed is told.
    void periodLoadsTellOnlyOfAChange()
    {
        Rig rig(40ms);
        rig.server.on("GET", kPlanPath, FakeResponse::json(planJson({"TABLES"})));
        rig.plan->start();
        QTRY_VERIFY(rig.plan->plan() && !rig.plan->loading());
        QSignalSpy changed(rig.plan.get(), &PlanController::changed);
        QTRY_VERIFY(rig.loads() >= 4 && !rig.plan->loading());
        QCOMPARE(changed.size(), 0);

        rig.server.on("GET", kPlanPath, FakeResponse::json(planJson({})));
        QTRY_VERIFY(!rig.plan->locked("TABLES"));
        QCOMPARE(changed.size(), 1);
    }

    // One load at a time: a refresh asked for while one runs is dropped.
    void refreshIsSingleFlight()
    {
        Rig rig;
        rig.server.holdAll("GET", kPlanPath);
        rig.plan->start();
        QTRY_COMPARE(rig.server.pending().size(), 1);
        auto second = start(rig.plan->refresh());
        QVERIFY(second->done);
        rig.server.pending().first()->respond(FakeResponse::json(planJson({})));
        QTRY_VERIFY(!rig.plan->loading());
        QCOMPARE(rig.loads(), 1);
    }

    // The client reports the refused feature before the refused call's caller catches it; the
    // controller locks it, names it the new lock and loads again.
    void aRefusalLocksBeforeTheCallerCatches()
    {
        Rig rig;
        rig.server.on("GET", kPlanPath, FakeResponse::json(planJson({})));
        rig.startAndLoad();
        QSignalSpy changes(rig.plan.get(), &PlanController::changed);
        auto caught = rig.refused("/organizations/r1/pos/tabs", "POS");
        VM_AWAIT(caught);
        QVERIFY(caught->value.value_or(false));
        QCOMPARE(rig.plan->takeNewLock(), std::optional<QString>("POS"));
        QCOMPARE(rig.plan->takeNewLock(), std::nullopt);
        QTRY_COMPARE(rig.loads(), 2);

        // Once more: nothing new to announce and no further load, but the listeners hear it.
        QTRY_VERIFY(!rig.plan->loading());
        changes.clear();
        auto again = rig.refused("/organizations/r1/pos/tabs", "POS");
        VM_AWAIT(again);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(rig.plan->takeNewLock(), std::nullopt);
        QVERIFY(waitUntilIdle(rig.client)); // a further load would be under way
        QCOMPARE(rig.loads(), 2);

        // A refusal without a feature reports nothing.
        auto bare = rig.refused("/organizations/r1/bare", "");
        VM_AWAIT(bare);
        QCOMPARE(rig.plan->takeNewLock(), std::nullopt);
    }

    void aFeatureThePlanLocksIsNoNews()
    {
        Rig rig;
        rig.server.on("GET", kPlanPath, FakeResponse::json(planJson({"KITCHEN"})));
        rig.startAndLoad();
        auto caught = rig.refused("/organizations/r1/kitchen", "KITCHEN");
        VM_AWAIT(caught);
        QCOMPARE(rig.plan->takeNewLock(), std::nullopt);
        QVERIFY(waitUntilIdle(rig.client)); // a further load would be under way
        QCOMPARE(rig.loads(), 1);
        // Retry forgets the refusal but the plan still locks it.
        rig.plan->retry("KITCHEN");
        QTRY_COMPARE(rig.loads(), 2);
        QTRY_VERIFY(!rig.plan->loading());
        QVERIFY(rig.plan->locked("KITCHEN"));
    }

    // Refusals before the first plan wait for it: the first one the plan does not lock itself is
    // announced, the others are dropped.
    void refusalsBeforeThePlanWaitForIt_data()
    {
        QTest::addColumn<FakeResponse>("first");
        QTest::addColumn<QString>("announced");
        QTest::addColumn<bool>("forbidden");
        QTest::newRow("plan locking POS") << FakeResponse::json(planJson({"POS"})) << "KITCHEN" << false;
        QTest::newRow("404: final") << FakeResponse::error(404, "NOT_FOUND") << "POS" << true;
        QTest::newRow("403: final") << FakeResponse::error(403, "FORBIDDEN") << "POS" << true;
    }
    void refusalsBeforeThePlanWaitForIt()
    {
        QFETCH(FakeResponse, first);
        QFETCH(QString, announced);
        QFETCH(bool, forbidden);
        Rig rig;
        rig.server.holdAll("GET", kPlanPath);
        rig.plan->start();
        QTRY_COMPARE(rig.server.pending().size(), 1);
        for (const char* path : {"/organizations/r1/pos/tabs", "/organizations/r1/kitchen"}) {
            auto caught = rig.refused(QString::fromLatin1(path), "");
            VM_AWAIT(caught);
        }
        QVERIFY(rig.plan->locked("POS") && rig.plan->locked("KITCHEN"));
        QCOMPARE(rig.plan->takeNewLock(), std::nullopt);
        rig.server.pending().first()->respond(first);
        QTRY_VERIFY(!rig.plan->loading());
        QCOMPARE(rig.plan->takeNewLock(), std::optional<QString>(announced));
        QCOMPARE(rig.plan->takeNewLock(), std::nullopt);
        QCOMPARE(rig.plan->forbidden(), forbidden);
        // Forbidden is final and silent: no error, no further load.
        if (forbidden) {
            QVERIFY(rig.plan->error() == nullptr);
            auto skipped = start(rig.plan->refresh());
            QVERIFY(skipped->done);
            QCOMPARE(rig.loads(), 1);
        }
    }

    void openFeaturesClearTheRefusals()
    {
        Rig rig;
        rig.server.onSequence("GET", kPlanPath,
                              {FakeResponse::json(planJson({})), FakeResponse::json(planJson({}, true))});
        rig.startAndLoad();
        // Refused while the plan says features are closed (a lock the plan had not listed yet).
        auto caught = rig.refused("/organizations/r1/pos/tabs", "POS");
        VM_AWAIT(caught);
        QVERIFY(caught->value.value_or(false));
        // The refresh the refusal started answers with open features: the page opens again.
        QTRY_VERIFY(rig.loads() == 2 && !rig.plan->loading());
        QVERIFY(!rig.plan->locked("POS"));
    }

    // The all-restaurants report asks each of the owner's restaurants: a refusal by another
    // restaurant's plan leaves this one's pages open and loads nothing.
    void anotherRestaurantsRefusalSaysNothingOfThisPlan()
    {
        Rig rig;
        rig.server.on("GET", kPlanPath, FakeResponse::json(planJson({})));
        rig.plan->setRestaurantId(QStringLiteral("r1"));
        rig.startAndLoad();
        QSignalSpy changes(rig.plan.get(), &PlanController::changed);
        auto elsewhere = rig.refused("/organizations/r2/reports/sales", "REPORTS");
        VM_AWAIT(elsewhere);
        QVERIFY(!elsewhere->value.value_or(true));
        QCOMPARE(rig.plan->takeNewLock(), std::nullopt);
        QCOMPARE(changes.size(), 0);
        auto here = rig.refused("/organizations/r1/reports/sales", "REPORTS");
        VM_AWAIT(here);
        QVERIFY(here->value.value_or(false));
        QTRY_COMPARE(rig.loads(), 2);
    }

    void afterDisposeReportsDoNothing()
    {
        Rig rig;
        rig.server.on("GET", kPlanPath, FakeResponse::json(planJson({})));
        rig.startAndLoad();
        QSignalSpy changes(rig.plan.get(), &PlanController::changed);
        rig.plan->dispose();
        PlanLockEvents::instance().report("POS");
        QVERIFY(!rig.plan->locked("POS"));
        QCOMPARE(rig.plan->takeNewLock(), std::nullopt);
        QVERIFY(waitUntilIdle(rig.client)); // a further load would be under way
        QCOMPARE(rig.loads(), 1);
        QCOMPARE(changes.size(), 0);
    }
};

QTEST_GUILESS_MAIN(PlanControllerTest)
#include "plan_controller_test.moc"
