// The customers and loyalty page: the invite page alone without points (its own back button when
// there is a way back), the header with the back button and the three segments with points, each
// tab made when chosen (the rewards account loaded again at every visit, the points refreshed
// quietly when chosen), a new page on the invitations, and its header in Arabic and French.
#include "tests/restaurant/loyalty/screens/invite_screen_rig.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/loyalty/data/points_api.h"
#include "velmora_restaurant/loyalty/state/points_controller.h"
#include "velmora_restaurant/loyalty/ui/invite_header.h"
#include "velmora_restaurant/loyalty/ui/loyalty_page.h"
#include "velmora_restaurant/loyalty/ui/points_page.h"
#include "velmora_rewards/state/rewards_controller.h"
#include "velmora_rewards/ui/rewards_acceptance_page.h"

#include <QJsonArray>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kSummaryPath = QStringLiteral("/organizations/org_1/points");
const QString kRewardsPath = QStringLiteral("/organizations/org_1/rewards");

// The invite rig with the restaurant's points and rewards account, and the loyalty page over them.
struct LoyaltyRig : InviteScreenRig
{
    PointsApi pointsApi{rig.client};
    PointsController points{pointsApi, QStringLiteral("org_1"), true};
    RewardsController rewards{[this] { return points.loadRewards(); },
                              [this](bool enabled, int maxPercent) { return points.saveRewards(enabled, maxPercent); }};
    std::unique_ptr<LoyaltyPage> loyalty;
    int backs = 0;

    explicit LoyaltyRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : InviteScreenRig(code, brightness)
    {
        server().on("GET", "/organizations/{org}/points",
                    FakeResponse::json(QJsonObject{{"pointsMinor", 152050}, {"pendingPointsMinor", 3000}}));
        server().on("GET", "/organizations/{org}/points/history", FakeResponse::json(QJsonArray{}));
        server().on("GET", "/organizations/{org}/points/withdrawals", FakeResponse::json(QJsonObject{}));
        server().on("GET", "/organizations/{org}/rewards",
                    FakeResponse::json(QJsonObject{{"acceptance", QJsonObject{{"enabled", true}}}, {"canEdit", true}}));
    }
    ~LoyaltyRig()
    {
        loyalty.reset();
        settle();
    }

    LoyaltyPage& openLoyalty(bool withPoints, bool withBack, QSize size = QSize(1366, 768))
    {
        std::function<void()> back;
        if (withBack)
            back = [this] { ++backs; };
        loyalty = std::make_unique<LoyaltyPage>(
            controller, withPoints ? &points : nullptr, withPoints ? &rewards : nullptr, themed.locale,
            [] { return QStringLiteral("A & <B>"); }, back);
        loyalty->resize(size);
        loyalty->show();
        return *loyalty;
    }
    void choose(const char* segment) { click(loyalty.get(), QStringLiteral("loyalty-tab-") + QLatin1String(segment)); }
    int summaries() const { return rig.server.count("GET", kSummaryPath); }
    int rewardsLoads() const { return rig.server.count("GET", kRewardsPath); }
};

} // namespace

class LoyaltyPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // Without a points controller the invite page alone: no header, no segments; with a way back,
    // the invite page's own back button runs it.
    void withoutPointsTheInvitePageAlone_data()
    {
        QTest::addColumn<bool>("withBack");
        QTest::newRow("home tab") << false;
        QTest::newRow("from More") << true;
    }
    void withoutPointsTheInvitePageAlone()
    {
        QFETCH(bool, withBack);
        LoyaltyRig t;
        LoyaltyPage& page = t.openLoyalty(false, withBack);
        QVERIFY(qobject_cast<InvitePage*>(page.content()));
        QVERIFY(!visibleIn(&page, LoyaltyPage::tabsKey));
        QVERIFY(!visibleIn(&page, LoyaltyPage::backKey));
        QCOMPARE(visibleIn(&page, InviteHeader::backKey), withBack);
        if (withBack) {
            click(&page, InviteHeader::backKey);
            QCOMPARE(t.backs, 1);
        }
        // Choosing a tab means nothing here.
        page.select(LoyaltyPage::rewards);
        QVERIFY(qobject_cast<InvitePage*>(page.content()));
        QCOMPARE(t.rewardsLoads(), 0);
    }

    // With points: the back button in the header row, none in the invite page below it.
    void headerHoldsTheWayBack()
    {
        LoyaltyRig t;
        LoyaltyPage& page = t.openLoyalty(true, true);
        QVERIFY(visibleIn(&page, LoyaltyPage::tabsKey));
        QVERIFY(qobject_cast<InvitePage*>(page.content()));
        QVERIFY(!visibleIn(&page, InviteHeader::backKey));
        QCOMPARE(textIn(&page, "loyalty-tab-points"), QStringLiteral("My points"));
        QCOMPARE(textIn(&page, "loyalty-tab-rewards"), QStringLiteral("Rewards"));
        QCOMPARE(textIn(&page, "loyalty-tab-invite"), QStringLiteral("Invite customers"));
        click(&page, LoyaltyPage::backKey);
        QCOMPARE(t.backs, 1);
    }

    // Rewards, then points, then rewards again: one quiet refresh of the points, and the rewards
    // account loaded at each visit.
    void tabsAreMadeWhenChosen()
    {
        LoyaltyRig t;
        LoyaltyPage& page = t.openLoyalty(true, false);
        QVERIFY(!visibleIn(&page, LoyaltyPage::backKey));
        t.choose("rewards");
        QCOMPARE(page.selected(), LoyaltyPage::rewards);
        QTRY_COMPARE(t.rewardsLoads(), 1);
        QTRY_VERIFY(visibleIn(&page, RewardsAcceptancePage::switchKey));
        t.choose("points");
        QTRY_COMPARE(t.summaries(), 1);
        QVERIFY(!visibleIn(&page, RewardsAcceptancePage::key));
        QVERIFY(visibleIn(&page, PointsPage::key));
        QTRY_VERIFY(!t.points.refreshing());
        t.choose("rewards");
        QTRY_COMPARE(t.rewardsLoads(), 2);
        QTRY_VERIFY(visibleIn(&page, RewardsAcceptancePage::switchKey));
        // The quiet refresh showed no spinner over nothing: the controller was never loading loudly.
        QCOMPARE(t.summaries(), 1);
        t.choose("invite");
        QVERIFY(qobject_cast<InvitePage*>(page.content()));
        QCOMPARE(t.summaries(), 1);
    }

    // A page made anew (opened again from More) starts on the invitations.
    void newPageStartsOnInvite()
    {
        LoyaltyRig t;
        t.openLoyalty(true, true);
        t.choose("rewards");
        QTRY_COMPARE(t.rewardsLoads(), 1);
        LoyaltyPage& again = t.openLoyalty(true, true);
        QCOMPARE(again.selected(), LoyaltyPage::invite);
        QVERIFY(qobject_cast<InvitePage*>(again.content()));
        QCOMPARE(t.rewardsLoads(), 1);
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        LoyaltyRig t{code, brightness};
        LoyaltyPage& page = t.openLoyalty(true, true);
        auto refreshing = start(t.controller.refresh());
        VM_AWAIT(refreshing);
        const QString name =
            QStringLiteral("loyalty-page-header-%1-%2").arg(code, brightness == VmBrightness::dark ? "dark" : "light");
        QVERIFY2(saveScreen(&page, name), qPrintable(name));
        // The segments stay whole at the narrowest window the page is used at.
        page.resize(900, 700);
        settleLayouts(&page);
        QCOMPARE(cutTexts(&page), QStringList());
    }
};

QTEST_MAIN(LoyaltyPageTest)
#include "loyalty_page_test.moc"
