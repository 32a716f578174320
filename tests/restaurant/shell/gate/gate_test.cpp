/*
 * Drives a real Gate against a fake platform and checks which screen it shows as the session
 * changes: login, phone confirmation, or the signed-in road with the onboarding and the home
 * inside it. GateRig holds the sign-in stack, the canned answers and the gate; a test changes
 * answers or stores a session first, then calls open(), then acts through the auth controller or
 * the restaurant selection. The screens are told apart by their keys, such as "login" or "onb/0".
 * Most changes follow network answers or deferred work, so they are polled for, while plain
 * comparisons check what must already hold.
 */
#include "tests/auth/core/auth_rig.h"
#include "tests/restaurant/shell/session/fast_home_services.h"
#include "tests/support/memory_preferences.h"
#include "tests/support/quiet_alert_platform.h"
#include "velmora_foundation/core/restaurant/restaurant_selection.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_plans/data/onboarding_api.h"
#include "velmora_plans/ui/restaurant_onboarding.h"
#include "velmora_restaurant/shell/ui/gate.h"
#include "velmora_restaurant/shell/ui/home_screen.h"
#include "velmora_restaurant/shell/ui/keyed_view.h"

#include <QPushButton>

using namespace velmora;
using namespace velmora::test;

namespace {

// A gate over the real sign-in stack against the fake platform.
struct GateRig
{
    // Declaration order matters: apis is built from auth, onboarding refers into apis, and gate
    // comes last so that it is destroyed before everything it was given.
    AuthRig auth;
    MemoryPreferences prefs;
    LocaleController locale{QStringLiteral("en")};
    RestaurantSelection selection{prefs, std::nullopt};
    HomeApis apis{auth.client, auth.store};
    OnboardingApi& onboarding{apis.get<OnboardingApi>()};
    QuietAlertPlatform alerts;
    std::unique_ptr<Gate> gate;

    // The user's restaurants: an active one unless a test says otherwise.
    explicit GateRig(const QString& status = QStringLiteral("ACTIVE"))
    {
        auth.server.on(
            "GET", "/organizations/mine",
            FakeResponse::json(QJsonArray{QJsonObject{
                {"id", "org_1"}, {"kind", "RESTAURANT"}, {"displayName", "Dar El Bahdja"}, {"status", status}}}));
        auth.server.on("GET", "/plan-offers", FakeResponse::json(QJsonObject{{"enabled", false}}));
        auth.server.on("GET", "/organizations/{org}/delivery-settings", FakeResponse::json(QJsonObject{}));
    }

    // The rig keeps ownership of the gate. The services and preferences passed through the local
    // HomeServices are pointers to members of the rig, so they outlive this call.
    Gate& open()
    {
        HomeServices home;
        apis.set.add(alerts.platform());
        home.services = &apis.set;
        home.preferences = &prefs;
        gate = std::make_unique<Gate>(auth.controller(), locale, selection, onboarding, home);
        return *gate;
    }
    // Null while another screen shows, such as the login, so tests can poll it.
    RestaurantOnboarding* onboardingShown() const { return qobject_cast<RestaurantOnboarding*>(shown()); }
    // The keyed home inside the onboarding, once the active restaurant was seen.
    KeyedView* road() const
    {
        RestaurantOnboarding* screen = onboardingShown();
        return screen && screen->showsHome() ? screen->home()->findChild<KeyedView*>() : nullptr;
    }
    // Needs open() first, since gate is null until then. The home has a KeyedView of its own
    // further down; this takes the gate's outer one.
    QWidget* shown() const { return gate->findChild<KeyedView*>()->current(); }
    // Waits for the sign-in call to finish, not for the gate to follow, so callers poll for the
    // screen they expect.
    void signIn()
    {
        auth.server.on("POST", "/auth/partner-code", FakeResponse::json(sessionAnswer("u1", kOwnerPhone)));
        auto signing = start(auth.controller().signInWithStaffCode(kOwnerPhone, "246810"));
        QVERIFY(QTest::qWaitFor([&] { return signing->done; }, 5000));
    }
};

} // namespace

class GateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signInShowsTheHomeAndSignOutReturnsToLogin()
    {
        GateRig rig;
        Gate& gate = rig.open();
        QCOMPARE(gate.currentKey(), QStringLiteral("login"));
        rig.signIn();
        QTRY_COMPARE(gate.currentKey(), QStringLiteral("onb/0"));
        // The part after the slash is the selected restaurant; the selection started empty, hence
        // "null".
        QCOMPARE(gate.homeKey(), QStringLiteral("0/null"));
        QTRY_VERIFY(rig.road());
        QVERIFY(gate.findChild<HomeScreen*>());

        auto out = start(rig.auth.controller().logout());
        VM_AWAIT(out);
        QTRY_COMPARE(gate.currentKey(), QStringLiteral("login"));
    }

    void signOutFromTheOnboardingReturnsToLogin()
    {
        GateRig rig(QStringLiteral("PENDING_REVIEW"));
        Gate& gate = rig.open();
        rig.signIn();
        QTRY_VERIFY(rig.onboardingShown());
        QTRY_VERIFY(gate.findChild<QWidget*>("reg-status-PENDING_REVIEW"));
        QVERIFY(!rig.onboardingShown()->showsHome());
        QTest::mouseClick(gate.findChild<QPushButton*>(RestaurantOnboarding::logoutKey), Qt::LeftButton);
        QTRY_COMPARE(gate.currentKey(), QStringLiteral("login"));
        QCOMPARE(rig.auth.server.count("POST", "/auth/logout"), 1);
    }

    void storedSessionNeverShowsLoginFirst()
    {
        GateRig rig;
        // Stored before open(), because the key is compared right after it with no wait: a login
        // shown even briefly would fail here.
        QVERIFY(rig.auth.storeSession(Tokens{"a1", "r1"}, Profile{{"id", "u1"}, {"phone", kOwnerPhone}}));
        Gate& gate = rig.open();
        QCOMPARE(gate.currentKey(), QStringLiteral("onb/0"));
    }

    void restaurantSwitchRebuildsTheHomeOnlyWhenTheKeyChanges()
    {
        GateRig rig;
        QVERIFY(rig.auth.storeSession(Tokens{"a1", "r1"}, Profile{{"id", "u1"}, {"phone", kOwnerPhone}}));
        Gate& gate = rig.open();
        QTRY_VERIFY(rig.road());
        KeyedView* road = rig.road();
        // QPointer turns null when the widget is destroyed, which is how a rebuild is told from a
        // home that was kept.
        QPointer<QWidget> home = road->current();
        QVERIFY(home);

        // Choosing the restaurant shown by default still rebuilds: the key changes from "null".
        rig.selection.select(QStringLiteral("org_1"));
        QCOMPARE(gate.homeKey(), QStringLiteral("0/org_1"));
        QTRY_VERIFY(!home);
        home = road->current();
        // Selecting the same restaurant again leaves the key at "0/org_1", so the home must
        // survive.
        rig.selection.select(QStringLiteral("org_1"));
        QVERIFY(home);
        QCOMPARE(road->key(), QStringLiteral("0/org_1"));
    }

    void staffSwitchRebuildsTheWholeSignedInRoad()
    {
        GateRig rig;
        QVERIFY(rig.auth.storeSession(Tokens{"a1", "r1"}, Profile{{"id", "u1"}, {"phone", kOwnerPhone}}));
        Gate& gate = rig.open();
        QPointer<QWidget> road = rig.shown();
        // The new tokens and profile are in the store before the switch is announced. The key then
        // goes from "onb/0" to "onb/1", which replaces the old road.
        rig.auth.store.write(Tokens{"a2", "r2"});
        rig.auth.store.writeProfile(Profile{{"id", "employee-7"}, {"phone", ""}});
        rig.auth.controller().sessionSwitched();
        QTRY_COMPARE(gate.currentKey(), QStringLiteral("onb/1"));
        QVERIFY(!road);
    }

    void phoneToConfirmComesBeforeTheHomeUntilLater()
    {
        GateRig rig;
        rig.auth.server.on("GET", "/me", FakeResponse::json(meAnswer(kOwnerPhone, "UNVERIFIED")));
        rig.auth.server.on("GET", "/auth/methods",
                           FakeResponse::json(QJsonObject{{"verification", "otp"}, {"phoneChange", true}}));
        QVERIFY(rig.auth.storeSession(Tokens{"a1", "r1"}, Profile{{"id", "u1"}, {"phone", kOwnerPhone}}));
        Gate& gate = rig.open();
        QTRY_COMPARE(gate.currentKey(), QStringLiteral("confirm/false"));
        // Putting it off moves on to "onb/0": the number has not risen, as it does on a staff
        // switch.
        rig.auth.controller().confirmLater();
        QTRY_COMPARE(gate.currentKey(), QStringLiteral("onb/0"));
    }
};

QTEST_MAIN(GateTest)
#include "gate_test.moc"
