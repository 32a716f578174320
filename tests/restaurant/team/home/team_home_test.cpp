// The employee switch across the program: the owner's home, the switch page opened from More, the
// keypad, and the home built again as the member with the member's tabs; wrong PINs that end
// locked without ever signing anyone out; and a switch whose answer comes after the page was
// closed, which the home still takes, once. The platform plays the stand-in's staff: each token's
// user sees the restaurant with that user's role.
#include "tests/restaurant/shell/home/home_rig.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "tests/support/settle.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/titled_page.h"
#include "velmora_plans/data/onboarding_api.h"
#include "velmora_restaurant/finance/ui/finance_entry.h"
#include "velmora_restaurant/shell/state/restaurant_session.h"
#include "velmora_restaurant/shell/ui/gate.h"
#include "velmora_restaurant/shell/ui/home_features.h"
#include "velmora_restaurant/team/state/staff_controller.h"
#include "velmora_restaurant/team/ui/staff_switch_page.h"
#include "velmora_restaurant/team/ui/team_entry.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kPinRoute = QStringLiteral("/organizations/{org}/staff/{user}/pin-login");
const QString kCashierAccess = QStringLiteral("cash-access");

// The owner's home inside the gate, over a platform whose answers follow the caller's token.
struct SwitchRig : HomeRig
{
    std::unique_ptr<Navigator> navigator;

    SwitchRig()
    {
        server.on("GET", "/organizations/mine", [](const RecordedRequest& r) {
            const bool cashier = r.header("authorization").endsWith(kCashierAccess.toLatin1());
            return FakeResponse::json(
                QJsonArray{restaurantJson("r-1", QStringLiteral("مطعم الأصالة"),
                                          {cashier ? QStringLiteral("CASHIER") : QStringLiteral("OWNER")})});
        });
        server.on("GET", "/plan-offers", FakeResponse::json(QJsonObject{{"enabled", false}}));
        server.on("GET", "/organizations/{org}/delivery-settings", FakeResponse::json(QJsonObject{}));
        server.on("GET", "/organizations/{org}/staff/roster",
                  FakeResponse::json(QJsonArray{
                      QJsonObject{{"userId", "u1"}, {"fullName", "Karim"}, {"role", "OWNER"}},
                      QJsonObject{{"userId", "u-cash"}, {"fullName", "Yacine Bouzid"}, {"role", "CASHIER"}}}));
        server.on("POST", kPinRoute,
                  FakeResponse::json(QJsonObject{{"accessToken", kCashierAccess}, {"refreshToken", "cash-refresh"}}));
    }
    ~SwitchRig()
    {
        navigator.reset();
        const bool landed = waitUntilIdle(client, 5000);
        Q_UNUSED(landed);
        Q_UNUSED(settle());
    }

    void openGate()
    {
        auto* gate = new Gate(controller(), locale, selection, apis.get<OnboardingApi>(), services());
        navigator = std::make_unique<Navigator>(gate);
        navigator->resize(1400, 900);
        navigator->show();
    }
    HomeScreen* home() const { return navigator->findChild<HomeScreen*>(); }
    bool homeKnown()
    {
        return QTest::qWaitFor(
            [this] { return home() && home()->restaurantKnown() && home()->pagesShown() && !home()->rebuildPending(); },
            20000);
    }
    StaffSwitchPage* openSwitch()
    {
        home()->select(kMoreTab);
        // The page lays its rows out on a later turn.
        const auto laidOut = [this] {
            auto* row = find<QAbstractButton>(home(), "more-switch");
            return row && row->isVisibleTo(home()) && row->height() > 0;
        };
        if (!QTest::qWaitFor(laidOut, 5000))
            return nullptr;
        auto* row = find<QAbstractButton>(home(), "more-switch");
        if (!row)
            return nullptr;
        QTest::mouseClick(row, Qt::LeftButton);
        return qobject_cast<StaffSwitchPage*>(navigator->top());
    }
    void signIn(StaffSwitchPage* page, const QString& pin)
    {
        for (const QChar digit : pin)
            QTest::mouseClick(find<QAbstractButton>(page, QStringLiteral("pin-") + digit), Qt::LeftButton);
        QTest::mouseClick(find<QAbstractButton>(page, StaffSwitchPage::submitKey), Qt::LeftButton);
    }
    bool hasTab(HomeTab tab) const { return indexOf(home()->destinations(), tab).has_value(); }
};

} // namespace

class TeamHomeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void ownerSwitchesToTheCashierByKeypad()
    {
        SwitchRig t;
        t.openGate();
        QVERIFY(t.homeKnown());
        QPointer<HomeScreen> ownersHome = t.home();
        QVERIFY(t.hasTab(kStaffTab));
        const int epoch = t.controller().sessionEpoch();
        StaffSwitchPage* page = t.openSwitch();
        QVERIFY(page);
        QTRY_VERIFY(visibleIn(page, "switch-u-cash"));
        QTest::mouseClick(find<QAbstractButton>(page, "switch-u-cash"), Qt::LeftButton);
        // The moment the member's session is stored, nothing of the owner's home works any more.
        bool stoppedAtOnce = false;
        auto* staff = ownersHome->find<StaffController>();
        QObject::connect(staff, &StaffController::switched, staff,
                         [&] { stoppedAtOnce = ownersHome && ownersHome->session().isDisposed(); });
        t.signIn(page, "2580");

        QTRY_VERIFY_WITH_TIMEOUT(!ownersHome, 10000);
        QVERIFY(stoppedAtOnce);
        QVERIFY(t.homeKnown());
        QCOMPARE(t.navigator->depth(), 0);
        QCOMPARE(t.controller().sessionEpoch(), epoch + 1);
        QCOMPARE(t.controller().user()->id, QStringLiteral("u-cash"));
        QCOMPARE(t.controller().user()->phone, QString());
        QVERIFY(t.settle());
        QCOMPARE(t.stored().value("access").toString(), kCashierAccess);
        QCOMPARE(t.stored().value("profile").toObject(), (QJsonObject{{"id", "u-cash"}, {"phone", ""}}));
        // The cashier's tabs: no staff, no customers, no reports.
        QVERIFY(t.home()->permissions().roles() == QList<StaffRole>{StaffRole::cashier});
        QVERIFY(!t.hasTab(kStaffTab));
        QVERIFY(!t.hasTab(kReportsTab));
        t.home()->select(kMoreTab);
        QTRY_VERIFY(visibleIn(t.home(), "more-switch"));
        QVERIFY(!visibleIn(t.home(), "more-staff"));
        QVERIFY(!visibleIn(t.home(), "more-reviews"));
        QCOMPARE(t.server.count("POST", "/organizations/r-1/staff/u-cash/pin-login"), 1);
    }

    // Five wrong PINs end locked; nobody is signed out and the home stays the owner's.
    void wrongPinsEndLockedWithoutSigningOut()
    {
        SwitchRig t;
        t.server.onSequence("POST", kPinRoute,
                            {FakeResponse::error(403, "PIN_WRONG"), FakeResponse::error(403, "PIN_WRONG"),
                             FakeResponse::error(403, "PIN_WRONG"), FakeResponse::error(403, "PIN_WRONG"),
                             FakeResponse::error(423, "PIN_LOCKED")});
        t.openGate();
        QVERIFY(t.homeKnown());
        QPointer<HomeScreen> ownersHome = t.home();
        const int epoch = t.controller().sessionEpoch();
        StaffSwitchPage* page = t.openSwitch();
        QVERIFY(page);
        QTRY_VERIFY(visibleIn(page, "switch-u-cash"));
        QTest::mouseClick(find<QAbstractButton>(page, "switch-u-cash"), Qt::LeftButton);
        for (int attempt = 1; attempt <= 5; ++attempt) {
            t.signIn(page, "1111");
            QTRY_COMPARE(t.server.count("POST", "/organizations/r-1/staff/u-cash/pin-login"), attempt);
            QTRY_VERIFY(page->typed().isEmpty() && visibleIn(page, StaffSwitchPage::pinErrorKey));
        }
        QTRY_COMPARE(textIn(page, StaffSwitchPage::pinErrorKey),
                     QStringLiteral("Locked for 10 minutes after too many wrong tries"));
        QCOMPARE(t.controller().stage(), AuthStage::signedIn);
        QCOMPARE(t.controller().sessionEpoch(), epoch);
        QCOMPARE(t.controller().user()->id, QStringLiteral("u1"));
        QCOMPARE(t.store.tokens()->access, QStringLiteral("a1"));
        QVERIFY(ownersHome && t.home() == ownersHome);
        QCOMPARE(t.navigator->top(), page);
    }

    // The answer comes after the switch page was closed: the member's session is stored and the home
    // still becomes the member's, once.
    void switchAnsweredAfterThePageClosedStillSwitchesOnce()
    {
        SwitchRig t;
        t.server.holdAll("POST", kPinRoute);
        t.openGate();
        QVERIFY(t.homeKnown());
        QPointer<HomeScreen> ownersHome = t.home();
        const int epoch = t.controller().sessionEpoch();
        QPointer<StaffSwitchPage> page = t.openSwitch();
        QVERIFY(page);
        QTRY_VERIFY(visibleIn(page, "switch-u-cash"));
        QTest::mouseClick(find<QAbstractButton>(page, "switch-u-cash"), Qt::LeftButton);
        t.signIn(page, "2580");
        QTRY_COMPARE(t.server.pending().size(), 1);
        QTest::mouseClick(find<QAbstractButton>(page, TitledPage::backKey), Qt::LeftButton);
        QTRY_VERIFY(!page);
        QCOMPARE(t.navigator->depth(), 0);
        t.server.pending().first()->respond(
            FakeResponse::json(QJsonObject{{"accessToken", kCashierAccess}, {"refreshToken", "cash-refresh"}}));
        QTRY_VERIFY_WITH_TIMEOUT(!ownersHome, 10000);
        QVERIFY(t.homeKnown());
        QVERIFY(t.home()->permissions().roles() == QList<StaffRole>{StaffRole::cashier});
        QCOMPARE(t.controller().sessionEpoch(), epoch + 1);
        // The new home lives on: a later poll of its orders comes and goes with the epoch unchanged.
        const int polls = t.server.count("GET", "/organizations/r-1/orders");
        QTRY_VERIFY(t.server.count("GET", "/organizations/r-1/orders") > polls);
        QCOMPARE(t.controller().sessionEpoch(), epoch + 1);
    }

    // Signed out while a page of the home's controllers is open over it: the page goes with the
    // home, and nothing it holds is used afterwards (a change of language redraws no page of it).
    void signingOutClosesThePagesOverTheHome()
    {
        SwitchRig t;
        t.openGate();
        QVERIFY(t.homeKnown());
        QPointer<StaffSwitchPage> page = t.openSwitch();
        QVERIFY(page);
        QTRY_VERIFY(visibleIn(page, "switch-u-cash"));
        auto signingOut = start(t.controller().logout());
        QTRY_VERIFY(signingOut->done);
        QTRY_VERIFY(!page);
        QVERIFY(!t.home());
        QCOMPARE(t.navigator->depth(), 0);
        t.locale.set(QStringLiteral("fr"));
        QCoreApplication::processEvents();
    }
};

QTEST_MAIN(TeamHomeTest)
#include "team_home_test.moc"
