// The stand-in's invitations as the program meets them: a code and link per restaurant, counts that
// grow with the run, the rewards of the two demo restaurants, a welcome message saved, kept and reset
// by null, and who may save it.
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "tests/support/standin_rig.h"
#include "tools/standin/standin_invite.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/loyalty/data/invite_api.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kDemo = QStringLiteral("org_dar_el_bahdja");
const QString kSecond = QStringLiteral("org_saveurs_oran");

} // namespace

class StandinInviteTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void demoRestaurantsInvite()
    {
        StandinRig rig;
        QVERIFY(rig.signIn());
        InviteApi api{rig.client};
        const InviteInfo first = rig.run(api.info(kDemo));
        QVERIFY(!first.code.isEmpty());
        QVERIFY(first.link.startsWith(QLatin1String("https://")));
        QVERIFY(first.link.contains(first.code));
        QVERIFY(first.link.contains(first.displayAddress));
        QCOMPARE(first.rewardMinor, 0);
        QVERIFY(!first.welcomeMessage);
        // The keys are expected in alphabetical order, not in the order ar, fr, en used elsewhere.
        QCOMPARE(first.welcomeDefaults.keys(), (QStringList{"ar", "en", "fr"}));
        const InviteInfo second = rig.run(api.info(kSecond));
        QCOMPARE(second.rewardMinor, 50000);
        QVERIFY(second.code != first.code);
        const InviteStats stats = rig.run(api.stats(kDemo));
        // Those who ordered are among the registered, and those among the scanned, so the counts
        // may not rise along the way. With ordered above 0, all three are above 0.
        QVERIFY(stats.scanned >= stats.registered && stats.registered >= stats.ordered && stats.ordered > 0);
    }

    void welcomeSavedKeptAndReset()
    {
        StandinRig rig;
        QVERIFY(rig.signIn());
        InviteApi api{rig.client};
        const InviteInfo saved = rig.run(api.setWelcome(kDemo, WelcomeTexts{{"fr", " Bienvenue chez nous "}}));
        QCOMPARE(*saved.welcomeMessage, (WelcomeTexts{{"fr", "Bienvenue chez nous"}}));
        // Reading again shows that the trimmed text was kept and not merely echoed in the answer
        // to the save.
        QCOMPARE(*rig.run(api.info(kDemo)).welcomeMessage, (WelcomeTexts{{"fr", "Bienvenue chez nous"}}));
        // The other restaurant keeps its own.
        QVERIFY(!rig.run(api.info(kSecond)).welcomeMessage);
        QVERIFY(!rig.run(api.setWelcome(kDemo, std::nullopt)).welcomeMessage);
        QVERIFY(!rig.run(api.info(kDemo)).welcomeMessage);
        // Three separate reasons for a 400: a text that is blank, a language other than the three,
        // and a text of 301 characters.
        for (const WelcomeTexts& refused :
             {WelcomeTexts{{"fr", "  "}}, WelcomeTexts{{"de", "Hallo"}}, WelcomeTexts{{"en", QString(301, u'a')}}}) {
            // The failure is the expected result here, so the outcome is taken whole and asked for
            // its error, where run() is used for calls that should succeed.
            auto outcome = rig.outcome(api.setWelcome(kDemo, refused));
            QCOMPARE(outcome->errorAs<ApiException>()->status(), 400);
        }
    }

    void countsGrowWithTheRun()
    {
        PlatformRig rig{ApiClient::Timing{}};
        rig.signIn();
        // The clock function passed to install() holds a reference to this variable, so moving it
        // forward moves the server's time without waiting. It is declared before the invite so
        // that it outlives it.
        QDateTime now = QDateTime(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC);
        standin::StandinInvite invite;
        // The functions answer who is calling, which role that user has and what time it is. The
        // fixed WAITER role is what makes the save at the end fail with 403 while both reads of
        // the counts succeed.
        invite.install(
            rig.server, [](const QByteArray&) { return QStringLiteral("u1"); },
            [](const QString&, const QString&) { return QStringLiteral("WAITER"); }, [&now] { return now; });
        invite.seed({"r1"});
        InviteApi api{rig.client};
        auto before = awaited(api.stats("r1"));
        now = now.addSecs(3600);
        auto after = awaited(api.stats("r1"));
        // One hour must be enough to raise both the first and the last count, strictly and not
        // just without falling.
        QVERIFY(after->value->scanned > before->value->scanned);
        QVERIFY(after->value->ordered > before->value->ordered);
        // Every member reads; only owners and managers save.
        auto saving = awaited(api.setWelcome("r1", WelcomeTexts{{"fr", "Salut"}}));
        QCOMPARE(saving->errorAs<ApiException>()->status(), 403);
    }
};

QTEST_GUILESS_MAIN(StandinInviteTest)
#include "standin_invite_test.moc"
