/*
 * Checks how a rewards account is read from JSON, how its tiers turn a reward into a bonus, and
 * how rates and texts are worded. Small JSON literals go straight into the readers, with no server
 * or widget, and the results are compared as whole values or field by field. The table-driven
 * tests take their rows from the slot of the same name ending in _data. Together they separate
 * input that is corrected or defaulted from input that makes the whole reading throw.
 */
#include "velmora_rewards/domain/rewards_account.h"
#include "velmora_rewards/domain/rewards_read_error.h"
#include "velmora_rewards/l10n/rewards_strings.h"

#include "tests/support/text_table_check.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <limits>

using namespace velmora;

namespace {

// Text that does not parse gives an empty object, so a typo in a literal shows up as default
// values and not as a parse error.
QJsonObject object(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

class RewardsTest : public QObject
{
    Q_OBJECT

private slots:
    void readsAFullAccount()
    {
        const RewardsAccount account = RewardsAccount::fromJson(object(R"({
            "featureEnabled": true, "eligibleKind": true, "canEdit": true,
            "acceptance": {"enabled": true, "maxPercent": 40},
            "tiers": {"underHalfBp": 1500, "halfToFullBp": 3000, "fullBp": 9000},
            "partnerMonthlyCapMinor": 5000000, "balanceMinor": 125050,
            "month": {"rewardsMinor": 80000, "bonusMinor": 16000, "count": 3},
            "recent": [{"sector": "FOOD", "amountMinor": 45000, "baseMinor": 150000, "bonusMinor": 9000,
                        "bonusCapped": true, "status": "SETTLED", "at": "2026-12-14T12:00:00Z"}]})"));
        QVERIFY(account.featureEnabled && account.eligibleKind && account.canEdit && account.enabled);
        QCOMPARE(account.maxPercent, 40);
        QCOMPARE(account.tiers, (RewardsTiers{1500, 3000, 9000}));
        QCOMPARE(account.partnerMonthlyCapMinor, 5000000);
        QCOMPARE(account.balanceMinor, 125050);
        QCOMPARE(account.rewardsMinor, 80000);
        QCOMPARE(account.bonusMinor, 16000);
        QCOMPARE(account.count, 3);
        // The baseMinor and at values of the input have no counterpart in the expected operation.
        QCOMPARE(account.recent, (QList<RewardsOperation>{{"FOOD", 45000, 9000, true, "SETTLED"}}));
    }

    void emptyAnswerTakesTheDefaults()
    {
        // A null section counts as absent: its fields keep their defaults and nothing throws,
        // unlike a section of another wrong type.
        const RewardsAccount account = RewardsAccount::fromJson(object(R"({"acceptance": null, "month": null})"));
        QCOMPARE(account, RewardsAccount{});
        QVERIFY(account.eligibleKind);
        QCOMPARE(account.maxPercent, 100);
    }

    void readsTolerantly_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("maxPercent");
        QTest::addColumn<bool>("eligible");
        QTest::addColumn<bool>("featureEnabled");
        // The share is cut to a whole number and held between 1 and 100: 0 becomes 1, 250 becomes
        // 100 and 37.9 becomes 37.
        QTest::newRow("percent 0 is 1") << QByteArray(R"({"acceptance": {"maxPercent": 0}})") << qint64(1) << true
                                        << false;
        QTest::newRow("percent 250 is 100")
            << QByteArray(R"({"acceptance": {"maxPercent": 250}})") << qint64(100) << true << false;
        QTest::newRow("percent truncated")
            << QByteArray(R"({"acceptance": {"maxPercent": 37.9}})") << qint64(37) << true << false;
        // A flag that is not a JSON boolean falls back to its own default. The text "false"
        // therefore leaves eligibleKind true, while the text "true" leaves featureEnabled false.
        QTest::newRow("eligible null") << QByteArray(R"({"eligibleKind": null})") << qint64(100) << true << false;
        QTest::newRow("eligible text") << QByteArray(R"({"eligibleKind": "false"})") << qint64(100) << true << false;
        QTest::newRow("not eligible") << QByteArray(R"({"eligibleKind": false})") << qint64(100) << false << false;
        QTest::newRow("feature as text") << QByteArray(R"({"featureEnabled": "true"})") << qint64(100) << true << false;
    }

    void readsTolerantly()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, maxPercent);
        QFETCH(bool, eligible);
        QFETCH(bool, featureEnabled);
        const RewardsAccount account = RewardsAccount::fromJson(QJsonDocument::fromJson(json).object());
        QCOMPARE(account.maxPercent, maxPercent);
        QCOMPARE(account.eligibleKind, eligible);
        QCOMPARE(account.featureEnabled, featureEnabled);
    }

    // Numbers, texts, lists and objects are strict where flags are lenient: one value of the wrong
    // type, even deep inside a recent operation, throws and no partial account comes back.
    void wrongTypesFailTheReading_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("percent as text") << QByteArray(R"({"acceptance": {"maxPercent": "40"}})");
        QTest::newRow("acceptance as list") << QByteArray(R"({"acceptance": []})");
        QTest::newRow("tiers as number") << QByteArray(R"({"tiers": 3})");
        QTest::newRow("operation not an object") << QByteArray(R"({"recent": [1]})");
        QTest::newRow("status as number") << QByteArray(R"({"recent": [{"status": 2}]})");
        QTest::newRow("base as text") << QByteArray(R"({"recent": [{"baseMinor": "100"}]})");
        QTest::newRow("balance as text") << QByteArray(R"({"balanceMinor": "1"})");
    }

    void wrongTypesFailTheReading()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(RewardsReadError, RewardsAccount::fromJson(QJsonDocument::fromJson(json).object()));
    }

    void partialTiersKeepTheirDefaults()
    {
        // Each missing rate takes its own default, here 2000 and 4000, while the given 8000 stays.
        QCOMPARE(RewardsTiers::fromJson(object(R"({"fullBp": 8000})")), (RewardsTiers{2000, 4000, 8000}));
        QCOMPARE(RewardsTiers::fromJson(QJsonValue::Null), RewardsTiers{});
    }

    // Rates are held between 0 and 10 000 % where they are read, and a bonus past the range of the
    // integer is held at its end instead of wrapping around to a negative amount.
    void ratesAndBonusStayInRange()
    {
        // Rates are in hundredths of a percent, so the upper bound of 1000000 is 10 000 %. Both
        // 1e15 and 9e18 end there, and -5 becomes 0.
        QCOMPARE(RewardsTiers::fromJson(object(R"({"underHalfBp": -5, "halfToFullBp": 1e15, "fullBp": 9e18})")),
                 (RewardsTiers{0, 1000000, 1000000}));
        constexpr qint64 highest = std::numeric_limits<qint64>::max();
        // Tiers built directly skip the limits of fromJson, so bonus has to guard its own
        // arithmetic, whatever the rate.
        QCOMPARE((RewardsTiers{highest, highest, highest}.bonus(60000)), highest);
        // At 10000 the bonus equals the reward, which still fits, although reward times rate is
        // far past the range before the division by 10000. Holding that product at the limit and
        // then dividing would give a much smaller, wrong bonus.
        QCOMPARE((RewardsTiers{2000, 4000, 10000}.bonus(highest)), highest);
    }

    // The tier is chosen by the reward against 50000 and 100000, and its rate applies to the whole
    // reward, not just the part above the step. Fractions are dropped: 49999 at 2000 is 9999.8 and
    // gives 9999, while 50000 at 4000 gives 20000. A reward of zero or less earns nothing.
    void bonusFollowsTheTiers_data()
    {
        QTest::addColumn<qint64>("reward");
        QTest::addColumn<qint64>("bonus");
        QTest::newRow("negative") << qint64(-5) << qint64(0);
        QTest::newRow("zero") << qint64(0) << qint64(0);
        QTest::newRow("under half") << qint64(20000) << qint64(4000);
        QTest::newRow("just under half") << qint64(49999) << qint64(9999);
        QTest::newRow("half") << qint64(50000) << qint64(20000);
        QTest::newRow("just under full") << qint64(99999) << qint64(39999);
        QTest::newRow("full") << qint64(100000) << qint64(100000);
        QTest::newRow("above full") << qint64(120000) << qint64(120000);
    }

    void bonusFollowsTheTiers()
    {
        QFETCH(qint64, reward);
        QFETCH(qint64, bonus);
        QCOMPARE(RewardsTiers{}.bonus(reward), bonus);
    }

    void percentTexts()
    {
        QCOMPARE(RewardsTiers::percent(0), QStringLiteral("0"));
        QCOMPARE(RewardsTiers::percent(2000), QStringLiteral("20"));
        QCOMPARE(RewardsTiers::percent(10000), QStringLiteral("100"));
        // Texts have at most one decimal, rounded, and none when it would be zero: 5 is 0.05 % and
        // reads "0.1", 1234 is 12.34 % and reads "12.3".
        QCOMPARE(RewardsTiers::percent(5), QStringLiteral("0.1"));
        QCOMPARE(RewardsTiers::percent(1234), QStringLiteral("12.3"));
        QCOMPARE(RewardsTiers::percent(2550), QStringLiteral("25.5"));
    }

    void textsByLanguage()
    {
        test::verifyTextTable(RewardsStrings::table());
        QCOMPARE(RewardsStrings::of(u"fr").t(u"title"), QStringLiteral("Paiement par récompenses"));
        // A language without texts falls back to Arabic, whereas a key without a text, as in the
        // next check, comes back as the key itself.
        QCOMPARE(RewardsStrings::of(u"xx").t(u"title"), QStringLiteral("قبول الدفع بالمكافآت"));
        QCOMPARE(RewardsStrings::of(u"en").t(u"st_LOST"), QStringLiteral("st_LOST"));
        QCOMPARE(RewardsStrings::of(u"en").t(u"switchOn", {{"p", "40%"}}),
                 QStringLiteral("Customers see \"Accepts rewards up to 40%\" before they order."));
    }

    // Values go in as they are: a placeholder that a value brings in is never filled.
    void valuesAreNotFilledAgain()
    {
        const RewardsStrings en = RewardsStrings::of(u"en");
        QCOMPARE(en.t(u"bonusPlus", {{"b", "{b}"}}), QStringLiteral("bonus {b}"));
        // The value for b brings in "{p}", and p has a value too, yet it stays as written.
        // Replacing one name after the other over the whole text would give "bonus 5%".
        QCOMPARE(en.t(u"bonusPlus", {{"b", "{p}"}, {"p", "5%"}}), QStringLiteral("bonus {p}"));
        // A placeholder without a value stays visible in the text.
        QCOMPARE(en.t(u"bonusPlus"), QStringLiteral("bonus {b}"));
    }
};

// A core application is enough because no widget is created. The moc include has to follow, since
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(RewardsTest)
#include "rewards_test.moc"
