// The invitations in the home: a controller for every user, started once the restaurant is known and
// refreshed quietly when the Customers tab is selected; the tab and the More entry for owners and
// managers, the entry opening the invite page with a way back; none of them for a cashier.
#include "tests/restaurant/shell/home/home_rig.h"
#include "tests/support/screen_kit.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/loyalty/state/invite_controller.h"
#include "velmora_restaurant/loyalty/ui/invite_header.h"
#include "velmora_restaurant/loyalty/ui/invite_page.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kInvitePath = QStringLiteral("/organizations/r-1/invite");

struct LoyaltyHomeRig : HomeRig
{
    std::unique_ptr<Navigator> navigator;
    HomeScreen* screen{nullptr};

    explicit LoyaltyHomeRig(const QStringList& roles)
    {
        setRestaurants({restaurantJson("r-1", QStringLiteral("مطعم الأصالة"), roles)});
        server.on("GET", "/organizations/{id}/invite",
                  FakeResponse::json(QJsonObject{{"code", "AB12CD"},
                                                 {"url", "https://velmora.app/i/AB12CD"},
                                                 {"displayUrl", "velmora.app/i/AB12CD"},
                                                 {"welcomeDefaults", QJsonObject{{"en", "Welcome"}}}}));
        server.on("GET", "/organizations/{id}/invite/stats",
                  FakeResponse::json(QJsonObject{{"scanned", 3}, {"registered", 2}, {"ordered", 1}}));
        screen = new HomeScreen(controller(), locale, selection, services());
        navigator = std::make_unique<Navigator>(screen);
        navigator->resize(1400, 900);
        navigator->show();
    }
    ~LoyaltyHomeRig()
    {
        navigator.reset();
        const bool landed = QTest::qWaitFor([this] { return client.findChildren<QNetworkReply*>().isEmpty(); }, 5000);
        Q_UNUSED(landed);
    }
    bool homeKnown()
    {
        return QTest::qWaitFor([this] { return screen->restaurantKnown() && !screen->rebuildPending(); }, 20000);
    }
    bool hasTab(HomeTab tab) const { return indexOf(screen->destinations(), tab).has_value(); }
    int infoAsked() const { return int(server.requests("GET", kInvitePath).size()); }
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

    void ownerInvitesFromTheTabAndFromMore()
    {
        LoyaltyHomeRig t({"OWNER"});
        QVERIFY(t.homeKnown());
        auto* invite = t.screen->find<InviteController>();
        QVERIFY(invite);
        QTRY_VERIFY(invite->info().has_value());
        QCOMPARE(t.infoAsked(), 1);
        QVERIFY(t.hasTab(HomeTab::customers));

        t.screen->select(HomeTab::customers);
        QTRY_COMPARE(t.infoAsked(), 2);
        QTRY_VERIFY(!invite->refreshing());
        InvitePage* tab = nullptr;
        QTRY_VERIFY((tab = find<InvitePage>(t.screen, InvitePage::key)) && tab->isVisibleTo(t.screen));
        // A tab of the home: nothing to go back to.
        QVERIFY(!tab->findChild<QWidget*>(InviteHeader::backKey));

        t.screen->select(HomeTab::more);
        QVERIFY(t.rowShown("more-invite"));
        QCOMPARE(textIn(t.screen, "more-invite"), QStringLiteral("Invite your customers"));
        QTest::mouseClick(find<QAbstractButton>(t.screen, "more-invite"), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<InvitePage*>(t.navigator->top()));
        QTRY_COMPARE(t.infoAsked(), 3);
        auto* opened = t.navigator->top();
        QTest::mouseClick(find<QAbstractButton>(opened, InviteHeader::backKey), Qt::LeftButton);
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

    // A cashier's session still keeps the invitations current, but shows neither the tab nor the entry.
    void cashierHasNeitherTabNorEntry()
    {
        LoyaltyHomeRig t({"CASHIER"});
        QVERIFY(t.homeKnown());
        QVERIFY(t.screen->find<InviteController>());
        QVERIFY(!t.hasTab(HomeTab::customers));
        t.screen->select(HomeTab::more);
        QVERIFY(t.rowShown("more-alerts"));
        QVERIFY(!visibleIn(t.screen, "more-invite"));
    }
};

QTEST_MAIN(LoyaltyHomeTest)
#include "loyalty_home_test.moc"
