// Customers and loyalty in the home: an invitations controller for every user, started once the
// restaurant is known; a points controller for owners and managers, refreshed once (withdrawals for
// the owner); both refreshed quietly when the Customers tab is selected and before the More entry
// opens the loyalty page with a way back; "Invite your customers" without points; none of them for
// a cashier.
#include "tests/restaurant/shell/home/home_rig.h"
#include "tests/support/screen_kit.h"
#include "tests/support/settle.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/loyalty/data/points_api.h"
#include "velmora_restaurant/loyalty/state/invite_controller.h"
#include "velmora_restaurant/loyalty/state/points_controller.h"
#include "velmora_restaurant/loyalty/ui/invite_header.h"
#include "velmora_restaurant/loyalty/ui/invite_page.h"
#include "velmora_restaurant/loyalty/ui/loyalty_entry.h"
#include "velmora_restaurant/loyalty/ui/loyalty_page.h"
#include "velmora_restaurant/shell/ui/home_features.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kInvitePath = QStringLiteral("/organizations/r-1/invite");
const QString kPointsPath = QStringLiteral("/organizations/r-1/points");

struct LoyaltyHomeRig : HomeRig
{
    std::unique_ptr<Navigator> navigator;
    HomeScreen* screen{nullptr};

    // `points`: whether the run has the points API; `period`: of the invitations' refresh.
    explicit LoyaltyHomeRig(const QStringList& roles, bool points = true,
                            std::chrono::milliseconds period = InviteController::refreshInterval)
    {
        if (!points)
            apis.set.remove<PointsApi>();
        apis.set.own(std::make_unique<InvitePeriods>(InvitePeriods{period}));
        setRestaurants({restaurantJson("r-1", QStringLiteral("مطعم الأصالة"), roles)});
        server.on("GET", "/organizations/{id}/invite",
                  FakeResponse::json(QJsonObject{{"code", "AB12CD"},
                                                 {"url", "https://velmora.app/i/AB12CD"},
                                                 {"displayUrl", "velmora.app/i/AB12CD"},
                                                 {"welcomeDefaults", QJsonObject{{"en", "Welcome"}}}}));
        server.on("GET", "/organizations/{id}/invite/stats",
                  FakeResponse::json(QJsonObject{{"scanned", 3}, {"registered", 2}, {"ordered", 1}}));
        server.on("GET", "/organizations/{id}/points",
                  FakeResponse::json(QJsonObject{{"pointsMinor", 1500}, {"pendingPointsMinor", 300}}));
        server.on("GET", "/organizations/{id}/points/history", FakeResponse::json(QJsonArray{}));
        server.on("GET", "/organizations/{id}/points/withdrawals", FakeResponse::json(QJsonObject{}));
        screen = new HomeScreen(controller(), locale, selection, services());
        navigator = std::make_unique<Navigator>(screen);
        navigator->resize(1400, 900);
        navigator->show();
    }
    ~LoyaltyHomeRig()
    {
        navigator.reset();
        const bool landed = waitUntilIdle(client, 5000);
        Q_UNUSED(landed);
    }
    bool homeKnown()
    {
        return QTest::qWaitFor(
            [this] { return screen->restaurantKnown() && screen->pagesShown() && !screen->rebuildPending(); }, 20000);
    }
    bool hasTab(HomeTab tab) const { return indexOf(screen->destinations(), tab).has_value(); }
    int infoAsked() const { return int(server.requests("GET", kInvitePath).size()); }
    int pointsAsked() const { return int(server.requests("GET", kPointsPath).size()); }
    int withdrawalsAsked() const { return int(server.requests("GET", kPointsPath + "/withdrawals").size()); }
    bool rowShown(const QString& key)
    {
        return QTest::qWaitFor(
            [this, &key] {
                auto* row = find<QAbstractButton>(screen, key);
                return row && row->isVisibleTo(screen) && row->height() > 0;
            },
            3000);
    }
};

} // namespace

class LoyaltyHomeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void ownerReachesLoyaltyFromTheTabAndFromMore()
    {
        LoyaltyHomeRig t({"OWNER"});
        QVERIFY(t.homeKnown());
        auto* invite = t.screen->find<InviteController>();
        auto* points = t.screen->find<PointsController>();
        QVERIFY(invite && points);
        QVERIFY(points->isOwner());
        QTRY_VERIFY(invite->info().has_value());
        QTRY_VERIFY(points->summary().has_value());
        // The owner's first refresh ends with the withdrawals; a refresh meanwhile would be dropped.
        QTRY_COMPARE(t.withdrawalsAsked(), 1);
        QTRY_VERIFY(!points->refreshing() && !invite->refreshing());
        QCOMPARE(t.infoAsked(), 1);
        QCOMPARE(t.pointsAsked(), 1);
        QVERIFY(t.hasTab(kCustomersTab));
        // The invitations' timer runs from the start, while the board is on screen.
        QVERIFY(invite->isTimerActive());

        t.screen->select(kCustomersTab);
        QTRY_VERIFY(invite->isTimerActive());
        QTRY_COMPARE(t.infoAsked(), 2);
        QTRY_COMPARE(t.pointsAsked(), 2);
        QTRY_VERIFY(!invite->refreshing() && !points->refreshing());
        LoyaltyPage* tab = nullptr;
        QTRY_VERIFY((tab = find<LoyaltyPage>(t.screen, LoyaltyPage::key)) && tab->isVisibleTo(t.screen));
        // A tab of the home: the segments, nothing to go back to.
        QVERIFY(visibleIn(tab, LoyaltyPage::tabsKey));
        QVERIFY(!visibleIn(tab, LoyaltyPage::backKey));
        QVERIFY(!visibleIn(tab, InviteHeader::backKey));

        t.screen->select(kMoreTab);
        QVERIFY(invite->isTimerActive());
        QVERIFY(t.rowShown("more-invite"));
        QCOMPARE(textIn(t.screen, "more-invite"), QStringLiteral("Customers & loyalty"));
        QTest::mouseClick(find<QAbstractButton>(t.screen, "more-invite"), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<LoyaltyPage*>(t.navigator->top()));
        QTRY_COMPARE(t.infoAsked(), 3);
        QTRY_COMPARE(t.pointsAsked(), 3);
        auto* opened = t.navigator->top();
        QCOMPARE(static_cast<LoyaltyPage*>(opened)->selected(), LoyaltyPage::invite);
        QTest::mouseClick(find<QAbstractButton>(opened, LoyaltyPage::backKey), Qt::LeftButton);
        QTRY_COMPARE(t.navigator->depth(), 0);

        // The restaurant's settings open the invitations too, for the welcome message.
        QVERIFY(t.rowShown("more-settings"));
        QTest::mouseClick(find<QAbstractButton>(t.screen, "more-settings"), Qt::LeftButton);
        QTRY_COMPARE(t.navigator->depth(), 1);
        QWidget* settings = t.navigator->top();
        QWidget* welcome = nullptr;
        QTRY_VERIFY((welcome = find<QWidget>(settings, "settings-welcome")) && welcome->isVisibleTo(settings));
        QTest::mouseClick(welcome, Qt::LeftButton, {}, QPoint(20, 20));
        QTRY_VERIFY(qobject_cast<InvitePage*>(t.navigator->top()));
        QCOMPARE(t.navigator->depth(), 2);
    }

    // The counts are refreshed every period for the home's life, whatever is on screen: the board,
    // the More page, a page opened over the home.
    void invitationsRefreshForTheHomesLife()
    {
        LoyaltyHomeRig t({"OWNER"}, true, std::chrono::milliseconds(150));
        QVERIFY(t.homeKnown());
        auto* invite = t.screen->find<InviteController>();
        QVERIFY(invite);
        QTRY_VERIFY(invite->info().has_value());
        const auto keepsRefreshing = [&t] {
            const int asked = t.infoAsked();
            return QTest::qWaitFor([&] { return t.infoAsked() >= asked + 2; }, 5000);
        };

        QVERIFY(!find<LoyaltyPage>(t.screen, LoyaltyPage::key));
        QVERIFY(keepsRefreshing());
        t.screen->select(kMoreTab);
        QVERIFY(t.rowShown("more-settings"));
        QVERIFY(keepsRefreshing());
        QTest::mouseClick(find<QAbstractButton>(t.screen, "more-settings"), Qt::LeftButton);
        QTRY_COMPARE(t.navigator->depth(), 1);
        QVERIFY(keepsRefreshing());
        QVERIFY(invite->isTimerActive());
    }

    // A manager has the points without the withdrawals; the owner's first refresh asks for them.
    void managerHasPointsWithoutWithdrawals()
    {
        LoyaltyHomeRig t({"MANAGER"});
        QVERIFY(t.homeKnown());
        auto* points = t.screen->find<PointsController>();
        QVERIFY(points);
        QVERIFY(!points->isOwner());
        QTRY_VERIFY(points->summary().has_value());
        QTRY_VERIFY(!points->refreshing());
        QCOMPARE(t.withdrawalsAsked(), 0);
    }

    // Without points the entry invites customers and opens the invite page alone, with its own
    // way back.
    void withoutPointsTheEntryInvites()
    {
        LoyaltyHomeRig t({"OWNER"}, false);
        QVERIFY(t.homeKnown());
        QVERIFY(!t.screen->find<PointsController>());
        t.screen->select(kMoreTab);
        QVERIFY(t.rowShown("more-invite"));
        QCOMPARE(textIn(t.screen, "more-invite"), QStringLiteral("Invite your customers"));
        QTest::mouseClick(find<QAbstractButton>(t.screen, "more-invite"), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<LoyaltyPage*>(t.navigator->top()));
        auto* opened = t.navigator->top();
        QVERIFY(!visibleIn(opened, LoyaltyPage::tabsKey));
        QTest::mouseClick(find<QAbstractButton>(opened, InviteHeader::backKey), Qt::LeftButton);
        QTRY_COMPARE(t.navigator->depth(), 0);
        QCOMPARE(t.pointsAsked(), 0);
    }

    // A cashier's session still keeps the invitations current, but shows neither the tab nor the entry.
    void cashierHasNeitherTabNorEntry()
    {
        LoyaltyHomeRig t({"CASHIER"});
        QVERIFY(t.homeKnown());
        QVERIFY(t.screen->find<InviteController>());
        QVERIFY(!t.screen->find<PointsController>());
        QVERIFY(!t.hasTab(kCustomersTab));
        t.screen->select(kMoreTab);
        QVERIFY(t.rowShown("more-alerts"));
        QVERIFY(!visibleIn(t.screen, "more-invite"));
    }
};

QTEST_MAIN(LoyaltyHomeTest)
#include "loyalty_home_test.moc"
