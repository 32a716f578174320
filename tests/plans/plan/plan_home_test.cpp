// The plan's side of the home: gated pages, the notice bar, the locked snack bar by role, the plan
// entry of the More page and the free plan's request-offer action.
#include "tests/plans/plan/plan_rig.h"
#include "tests/restaurant/shell/home/home_rig.h"
#include "velmora_foundation/ui/list_row.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/titled_page.h"
#include "velmora_plans/data/onboarding_api.h"
#include "velmora_plans/state/plan_lock_events.h"
#include "velmora_plans/ui/my_plan_page.h"
#include "velmora_plans/ui/plan_gate.h"
#include "velmora_restaurant/kitchen/ui/kitchen_entry.h"
#include "velmora_restaurant/shell/ui/home_features.h"
#include "velmora_restaurant/shell/ui/home_screen.h"
#include "velmora_restaurant/shop/ui/restaurant_settings_page.h"
#include "velmora_restaurant/team/ui/staff_page.h"
#include "velmora_restaurant/team/ui/staff_switch_page.h"
#include "velmora_restaurant/team/ui/team_entry.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// A home of restaurant "r-1" for a user of the given roles, inside a navigator, whose plan is
// `plan`.
struct PlanHome
{
    HomeRig rig;
    std::unique_ptr<Navigator> navigator;
    HomeScreen* home{nullptr};

    PlanHome(const QStringList& roles, const QJsonObject& plan)
    {
        rig.setRestaurants({restaurantJson("r-1", QStringLiteral("مطعم الأصالة"), roles)});
        setPlan(plan);
        HomeServices services = rig.services();
        home = new HomeScreen(rig.controller(), rig.locale, rig.selection, services);
        navigator = std::make_unique<Navigator>(home);
        navigator->resize(1400, 900);
        navigator->show();
    }
    ~PlanHome()
    {
        navigator.reset();
        Notice::resetTestHooks();
    }

    void setPlan(const QJsonObject& plan) { rig.server.on("GET", "/organizations/r-1/plan", FakeResponse::json(plan)); }
    bool planLoaded()
    {
        return QTest::qWaitFor(
            [this] {
                return home->restaurantKnown() && home->find<PlanController>()->plan() &&
                       !home->find<PlanController>()->loading() && !home->rebuildPending();
            },
            5000);
    }
    QWidget* find(const QString& key) const { return navigator->findChild<QWidget*>(key); }
    bool shown(const QString& key) const
    {
        const QWidget* widget = find(key);
        return widget && widget->isVisible();
    }
};

QJsonObject planLocking(const QStringList& locked, const QString& code = "PAID")
{
    QJsonObject plan = paidPlan(kHomeNow);
    plan.insert("plan", code);
    plan.insert("lockedFeatures", QJsonArray::fromStringList(locked));
    return plan;
}

} // namespace

class PlanHomeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // The kitchen tab's page gives way to the locked view while the plan locks it; the counter
    // tab, unlocked, keeps its page. Owners see the notice bar.
    void aLockedFeatureShowsItsLockedView()
    {
        PlanHome t({"OWNER"}, planLocking({"KITCHEN"}));
        QVERIFY(t.planLoaded());
        QTRY_VERIFY(!t.home->rebuildPending());
        auto* kitchen = t.home->findChild<PlanGate*>("gate-kitchen");
        QVERIFY(kitchen && kitchen->showsLock());
        QVERIFY(kitchen->findChild<QWidget*>("plan-locked-KITCHEN"));
        QVERIFY(!t.home->findChild<PlanGate*>("gate-pos")->showsLock());
        t.home->select(kKitchenTab);
        QTRY_VERIFY(t.shown("plan-locked-KITCHEN"));
        QVERIFY(t.shown("plan-notice-bar"));

        // The owner's locked view opens the plan page.
        t.find("plan-locked-KITCHEN")->findChild<QPushButton*>("locked-unlock")->click();
        QTRY_VERIFY(t.shown(MyPlanPage::key));
        QTRY_VERIFY(t.rig.server.count("GET", "/organizations/r-1/plan") >= 2 &&
                    !t.home->find<PlanController>()->loading());

        // A plan that opens the kitchen again gives the page back.
        t.setPlan(planLocking({}));
        Navigator::pop(t.navigator->top());
        auto refreshed = start(t.home->find<PlanController>()->refresh());
        VM_AWAIT(refreshed);
        QTRY_VERIFY(!kitchen->showsLock());
        QTRY_VERIFY(t.shown("page-kitchen"));
    }

    // A new lock is announced; only owners and managers get the way to unlock it.
    void theLockedSnackHasItsActionForOwnersOnly_data()
    {
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<bool>("action");
        QTest::addColumn<bool>("bar");
        QTest::newRow("owner") << QStringList{"OWNER"} << true << true;
        QTest::newRow("manager") << QStringList{"MANAGER"} << true << true;
        QTest::newRow("waiter") << QStringList{"WAITER"} << false << false;
    }
    void theLockedSnackHasItsActionForOwnersOnly()
    {
        QFETCH(QStringList, roles);
        QFETCH(bool, action);
        QFETCH(bool, bar);
        PlanHome t(roles, planLocking({}));
        QVERIFY(t.planLoaded());
        QTRY_VERIFY(!t.home->rebuildPending());
        QCOMPARE(t.shown("plan-notice-bar"), bar);
        PlanLockEvents::instance().report("KITCHEN");
        QTRY_VERIFY(t.shown("plan-locked-snack"));
        QCOMPARE(Notice::lastText(), QStringLiteral("“Kitchen” is locked in the Free plan."));
        QCOMPARE(t.find("plan-locked-snack-action") != nullptr, action);
        // Without an unlock action the locked view offers neither the plan page nor the agent.
        t.home->select(kKitchenTab);
        QTRY_VERIFY(t.shown("plan-locked-KITCHEN"));
        if (!action) {
            t.find("plan-locked-KITCHEN")->findChild<QPushButton*>("locked-unlock")->click();
            QWidget* dialog = nullptr;
            QTRY_VERIFY((dialog = t.find("plan-pay-dialog")) && dialog->isVisible());
            QVERIFY(!dialog->findChild<QWidget*>("plan-ask-agent")->isVisible());
            dialog->findChild<QPushButton*>("plan-pay-close")->click();
        }
    }

    // A lock reported while a page covers the home is announced when the home shows again.
    void aLockReportedUnderAPageWaitsForTheHome()
    {
        PlanHome t({"OWNER"}, planLocking({}));
        QVERIFY(t.planLoaded());
        QTRY_VERIFY(!t.home->rebuildPending());
        auto* cover = new QWidget;
        Navigator::push(t.home, cover);
        QTRY_VERIFY(!t.home->isVisible());
        PlanLockEvents::instance().report("KITCHEN");
        QCoreApplication::processEvents();
        QVERIFY(!t.shown("plan-locked-snack"));
        Navigator::pop(cover);
        QTRY_VERIFY(t.shown("plan-locked-snack"));
        QCOMPARE(Notice::lastText(), QStringLiteral("“Kitchen” is locked in the Free plan."));
    }

    // While the plan locks the staff, the staff tab and the staff entry of More show the locked view
    // (the entry on a page with a way back); the employee switch is never locked.
    void theStaffLockLeavesTheSwitchOpen()
    {
        PlanHome t({"OWNER"}, planLocking({"STAFF"}));
        QVERIFY(t.planLoaded());
        auto* gate = t.home->findChild<PlanGate*>("gate-staff");
        QVERIFY(gate && gate->showsLock());
        t.home->select(kStaffTab);
        QTRY_VERIFY(t.shown("plan-locked-STAFF"));
        for (const StaffPage* page : t.home->findChildren<StaffPage*>())
            QVERIFY(!page->isVisible());

        t.home->select(kMoreTab);
        QTRY_VERIFY(t.shown(QStringLiteral("more-staff")) && t.find("more-staff")->height() > 0);
        QTest::mouseClick(t.find("more-staff"), Qt::LeftButton);
        QTRY_COMPARE(t.navigator->depth(), 1);
        auto* page = qobject_cast<TitledPage*>(t.navigator->top());
        QVERIFY(page && !qobject_cast<StaffPage*>(page));
        QCOMPARE(page->title(), QStringLiteral("Staff and permissions"));
        QVERIFY(page->findChild<QWidget*>("plan-locked-STAFF"));
        QTest::mouseClick(page->findChild<QWidget*>(TitledPage::backKey), Qt::LeftButton);
        QTRY_COMPARE(t.navigator->depth(), 0);

        QTRY_VERIFY(t.shown(QStringLiteral("more-switch")) && t.find("more-switch")->height() > 0);
        QTest::mouseClick(t.find("more-switch"), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<StaffSwitchPage*>(t.navigator->top()));
    }

    // The platform refusing the switch's roster because the plan locks the staff: the page says so,
    // not that the staff is for owners and managers, and leads an owner or a manager to the plan
    // page; a cashier reads the same without the way.
    void theSwitchSaysThePlanLocksTheStaff_data()
    {
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<bool>("way");
        QTest::newRow("owner") << QStringList{"OWNER"} << true;
        QTest::newRow("manager") << QStringList{"MANAGER"} << true;
        QTest::newRow("cashier") << QStringList{"CASHIER"} << false;
    }
    void theSwitchSaysThePlanLocksTheStaff()
    {
        QFETCH(QStringList, roles);
        QFETCH(bool, way);
        PlanHome t(roles, planLocking({}, "FREE"));
        for (const char* path : {"/organizations/r-1/staff", "/organizations/r-1/staff/roster"})
            t.rig.server.on(
                "GET", path,
                FakeResponse::error(403, "PLAN_FEATURE_LOCKED", "locked", QJsonObject{{"feature", "STAFF"}}));
        QVERIFY(t.planLoaded());
        QTRY_VERIFY(!t.home->rebuildPending());
        t.home->select(kMoreTab);
        QTRY_VERIFY(t.shown(QStringLiteral("more-switch")) && t.find("more-switch")->height() > 0);
        QTest::mouseClick(t.find("more-switch"), Qt::LeftButton);
        StaffSwitchPage* page = nullptr;
        QTRY_VERIFY((page = qobject_cast<StaffSwitchPage*>(t.navigator->top())));
        auto* error = page->findChild<QLabel*>(StaffSwitchPage::errorKey);
        QTRY_VERIFY(error->isVisible());
        QCOMPARE(error->text(), QStringLiteral("This feature is locked in your plan."));
        auto* plan = page->findChild<QPushButton*>(StaffSwitchPage::planKey);
        QCOMPARE(plan->isVisible(), way);
        if (!way)
            return;
        QCOMPARE(plan->text(), QStringLiteral("See my plan"));
        QTest::mouseClick(plan, Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<MyPlanPage*>(t.navigator->top()));
    }

    // The plan entry is there only while plans are on and apply; it rebuilds with the plan.
    void thePlanEntryFollowsTheActivePlan()
    {
        PlanHome t({"OWNER"}, planLocking({}));
        QVERIFY(t.planLoaded());
        t.home->select(kMoreTab);
        QTRY_VERIFY(t.shown(QStringLiteral("more-plan")));
        auto* row = qobject_cast<ListRow*>(t.find("more-plan"));
        QVERIFY(row);
        QCOMPARE(row->title(), QStringLiteral("My plan"));

        QJsonObject off = planLocking({});
        off.insert("applies", false);
        t.setPlan(off);
        auto refreshed = start(t.home->find<PlanController>()->refresh());
        VM_AWAIT(refreshed);
        QTRY_VERIFY(!t.shown(QStringLiteral("more-plan")));

        QTRY_VERIFY(t.find("more-alerts")->height() > 0);
        QTest::mouseClick(t.find("more-alerts"), Qt::LeftButton);
        QTRY_VERIFY(t.navigator->depth() == 1);
        Navigator::pop(t.navigator->top());
        t.setPlan(planLocking({}));
        auto again = start(t.home->find<PlanController>()->refresh());
        VM_AWAIT(again);
        QTRY_VERIFY(t.shown(QStringLiteral("more-plan")) && t.find("more-plan")->height() > 0);
        QTest::mouseClick(t.find("more-plan"), Qt::LeftButton);
        QTRY_VERIFY(t.shown(MyPlanPage::key));
    }

    // The restaurant settings offer "Request an offer" only on the free plan.
    void requestOfferOnlyOnTheFreePlan_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("offered");
        QTest::newRow("free") << "FREE" << true;
        QTest::newRow("paid") << "PAID" << false;
    }
    void requestOfferOnlyOnTheFreePlan()
    {
        QFETCH(QString, code);
        QFETCH(bool, offered);
        PlanHome t({"OWNER"}, planLocking({}, code));
        t.rig.server.on("GET", "/plan-offers", FakeResponse::json(QJsonObject{{"enabled", true}, {"applies", true}}));
        t.rig.server.on("GET", "/organizations/{org}/offer-request",
                        FakeResponse::json(QJsonObject{{"enabled", true}, {"request", QJsonValue::Null}}));
        QVERIFY(t.planLoaded());
        t.home->select(kMoreTab);
        QTRY_VERIFY(t.shown("more-settings") && t.find("more-settings")->height() > 0);
        QTest::mouseClick(t.find("more-settings"), Qt::LeftButton);
        QTRY_VERIFY(t.navigator->depth() == 1);
        auto* settings = qobject_cast<RestaurantSettingsPage*>(t.navigator->top());
        QVERIFY(settings);
        QWidget* request = settings->findChild<QWidget*>(RestaurantSettingsPage::requestOfferKey);
        QCOMPARE(request != nullptr, offered);
        if (offered) {
            QTest::mouseClick(request, Qt::LeftButton);
            QTRY_VERIFY(t.navigator->depth() == 2);
            QVERIFY(t.navigator->top()->findChild<QWidget*>("offer-request-page") ||
                    t.navigator->top()->objectName() == QStringLiteral("offer-request-page"));
        }
    }
};

QTEST_MAIN(PlanHomeTest)
#include "plan_home_test.moc"
