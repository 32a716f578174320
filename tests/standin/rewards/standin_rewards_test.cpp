// The stand-in's rewards accounts as the rewards page reads them: an account per restaurant,
// editable by its owner only, the share held between 1 and 100 on save and the setting kept.
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "tests/support/standin_rig.h"
#include "tools/standin/standin_rewards.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_rewards/domain/rewards_account.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kPath = QStringLiteral("/organizations/r1/rewards");

// The stand-in's rewards over the fake platform, the caller holding `role` in restaurant "r1".
struct RewardsStandin
{
    PlatformRig rig{ApiClient::Timing{}};
    standin::StandinRewards rewards;
    QString role = QStringLiteral("OWNER");

    RewardsStandin()
    {
        rig.signIn();
        rewards.install(
            rig.server, [](const QByteArray&) { return QStringLiteral("u1"); },
            [this](const QString&, const QString&) { return role; });
        rewards.seed({"r1", "r2"});
    }

    RewardsAccount account()
    {
        auto read = awaited(rig.client.getJson(kPath));
        return RewardsAccount::fromJson(read->value.value_or(QJsonValue()).toObject());
    }
    int save(const QJsonObject& body)
    {
        auto saving = awaited(rig.client.putJson(kPath, body));
        const auto refused = saving->errorAs<ApiException>();
        return refused ? refused->status() : 200;
    }
};

} // namespace

class StandinRewardsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savedShareIsClampedAndKept_data()
    {
        QTest::addColumn<double>("sent");
        QTest::addColumn<qint64>("kept");
        QTest::newRow("within") << 35.0 << qint64(35);
        QTest::newRow("above") << 250.0 << qint64(100);
        QTest::newRow("zero") << 0.0 << qint64(1);
        QTest::newRow("fraction") << 37.9 << qint64(37);
    }
    void savedShareIsClampedAndKept()
    {
        QFETCH(double, sent);
        QFETCH(qint64, kept);
        RewardsStandin t;
        QCOMPARE(t.save(QJsonObject{{"enabled", true}, {"maxPercent", sent}}), 200);
        const RewardsAccount account = t.account();
        QVERIFY(account.enabled);
        QCOMPARE(account.maxPercent, kept);
        QVERIFY(account.canEdit);
        // A malformed body changes nothing.
        QCOMPARE(t.save(QJsonObject{{"enabled", "yes"}, {"maxPercent", 10}}), 400);
        QCOMPARE(t.account().maxPercent, kept);
    }

    void onlyTheOwnerEdits()
    {
        RewardsStandin t;
        t.role = QStringLiteral("MANAGER");
        QVERIFY(!t.account().canEdit);
        QCOMPARE(t.save(QJsonObject{{"enabled", true}, {"maxPercent", 60}}), 403);
        QVERIFY(!t.account().enabled);
        t.role = QStringLiteral("CASHIER");
        auto read = awaited(t.rig.client.getJson(kPath));
        QCOMPARE(read->errorAs<ApiException>()->status(), 403);
    }

    // The demo owner meets a readable account with its operations in the first restaurant.
    void demoRestaurant()
    {
        StandinRig rig;
        QVERIFY(rig.signIn());
        const QJsonValue answer =
            rig.run(rig.client.getJson(QStringLiteral("/organizations/org_dar_el_bahdja/rewards")));
        const RewardsAccount account = RewardsAccount::fromJson(answer.toObject());
        QVERIFY(account.canEdit);
        QVERIFY(account.featureEnabled);
        QVERIFY(!account.recent.isEmpty());
        QVERIFY(account.balanceMinor > 0);
    }
};

QTEST_GUILESS_MAIN(StandinRewardsTest)
#include "standin_rewards_test.moc"
