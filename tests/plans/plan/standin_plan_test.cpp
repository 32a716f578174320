// The stand-in's plans: a paid demo restaurant locking in three weeks, a free one whose locked
// features' routes refuse with the feature, as the platform does.
#include "tests/support/async_test.h"
#include "tests/support/standin_rig.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_plans/data/plan_api.h"
#include "velmora_plans/domain/partner_plan.h"
#include "velmora_plans/domain/plan_notice.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

class StandinPlanTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plansAndTheirLocks()
    {
        StandinRig rig;
        QVERIFY(rig.signIn());
        PlanApi api(rig.client);

        auto paid = start(api.plan("org_dar_el_bahdja"));
        VM_AWAIT(paid);
        QVERIFY(paid->value);
        const PartnerPlan dar = PartnerPlan::fromJson(*paid->value);
        QCOMPARE(dar.plan, QStringLiteral("PAID"));
        QVERIFY(dar.featuresOpen && dar.lockedFeatures.isEmpty());
        QCOMPARE(dar.minPaymentMinor(), 1000000);
        const QList<PlanNotice> notices = planNotices(dar, QDateTime::currentDateTime());
        QVERIFY(!notices.isEmpty());
        QCOMPARE(notices.first().kind, PlanNoticeKind::lockSoon);
        QVERIFY(!dar.payments.isEmpty() && !dar.gifts.isEmpty());

        auto free = start(api.plan("org_saveurs_oran"));
        VM_AWAIT(free);
        QVERIFY(free->value);
        const PartnerPlan oran = PartnerPlan::fromJson(*free->value);
        QCOMPARE(oran.plan, QStringLiteral("FREE"));
        QVERIFY(!oran.featuresOpen && oran.isLocked(u"INVENTORY") && oran.isLocked(u"KITCHEN"));

        // The free restaurant's stock refuses with its feature; the paid one's answers.
        QStringList reported;
        rig.client.onPlanLocked = [&reported](const QString& feature, const QString&) { reported << feature; };
        auto locked = start(rig.client.getJson("/organizations/org_saveurs_oran/inventory"));
        VM_AWAIT(locked);
        const std::optional<ApiException> refusal = locked->errorAs<ApiException>();
        QVERIFY(refusal);
        QCOMPARE(refusal->status(), 403);
        QCOMPARE(refusal->code(), QStringLiteral("PLAN_FEATURE_LOCKED"));
        QCOMPARE(reported, QStringList{"INVENTORY"});
        // The table orders are part of the tables.
        auto board = start(rig.client.getJson("/organizations/org_saveurs_oran/table-orders/board"));
        VM_AWAIT(board);
        QCOMPARE(board->errorAs<ApiException>()->code(), QStringLiteral("PLAN_FEATURE_LOCKED"));
        QCOMPARE(reported, (QStringList{"INVENTORY", "TABLES"}));
        auto open = start(rig.client.getJson("/organizations/org_dar_el_bahdja/inventory"));
        VM_AWAIT(open);
        QVERIFY(!open->failed());
        // Someone else's restaurant is refused as before, not as locked.
        auto stranger = start(api.plan("org_of_someone_else"));
        VM_AWAIT(stranger);
        QCOMPARE(stranger->errorAs<ApiException>()->status(), 403);
        QCOMPARE(reported.size(), 2);
    }

    // Plans switched off: the plan says so and no feature is locked.
    void plansSwitchedOffLockNothing()
    {
        StandinRig rig;
        QVERIFY(rig.signIn());
        rig.standin.setPlansDisabled(true);
        PlanApi api(rig.client);
        auto read = start(api.plan("org_saveurs_oran"));
        VM_AWAIT(read);
        QVERIFY(read->value);
        const PartnerPlan oran = PartnerPlan::fromJson(*read->value);
        QCOMPARE(oran.plan, QStringLiteral("PLANS_DISABLED"));
        QVERIFY(!oran.enabled && oran.featuresOpen && oran.lockedFeatures.isEmpty());
        auto stock = start(rig.client.getJson("/organizations/org_saveurs_oran/inventory"));
        VM_AWAIT(stock);
        QVERIFY(!stock->failed());
    }
};

QTEST_GUILESS_MAIN(StandinPlanTest)
#include "standin_plan_test.moc"
