// The plan answer as the client reads it, the notices it gives at a fixed time, and the plan texts.
#include "tests/support/text_table_check.h"
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_plans/domain/partner_plan.h"
#include "velmora_plans/domain/plan_format.h"
#include "velmora_plans/domain/plan_notice.h"
#include "velmora_plans/l10n/plan_counts.h"
#include "velmora_plans/l10n/plan_notice_text.h"
#include "velmora_plans/l10n/plan_strings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace velmora;

namespace {

// A fixed instant in local time. Every date in the tests is derived from it, so expectations
// depend neither on the day of the run nor on the machine's zone, since at() converts back to UTC.
const QDateTime kNow = QDateTime(QDate(2027, 3, 1), QTime(10, 0), Qt::UTC).toLocalTime();

// Text that does not parse yields an empty object here, not an error, so a typo in a test's JSON
// would read as an answer without members.
QJsonObject object(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

// Qt::ISODate writes whole seconds and drops milliseconds, so a date that has any comes back
// slightly earlier.
QString at(const QDateTime& t)
{
    return t.toUTC().toString(Qt::ISODate);
}

// A plan that applies, with the members given.
PartnerPlan applying(QJsonObject members)
{
    // The members are taken by value, so the caller's object stays without these two flags;
    // noticesCarryTheirDatesAndAmounts relies on that at its end.
    members.insert("enabled", true);
    members.insert("applies", true);
    return PartnerPlan::fromJson(members);
}

// Keeps the order of the notices, so comparing the result checks their sequence as well as which
// ones are there.
QList<PlanNoticeKind> kinds(const QList<PlanNotice>& notices)
{
    QList<PlanNoticeKind> list;
    for (const PlanNotice& notice : notices)
        list.append(notice.kind);
    return list;
}

} // namespace

// QTest columns hold their values through Qt's meta-type system. The macro specialises a template
// of the global namespace, so it has to stand outside the anonymous one and before the first use
// as a column type.
Q_DECLARE_METATYPE(QList<velmora::PlanNoticeKind>)

class PlanModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anEmptyAnswerMeansPlansAreOff()
    {
        const PartnerPlan plan = PartnerPlan::fromJson({});
        QVERIFY(!plan.enabled && !plan.applies);
        QCOMPARE(plan.plan, QStringLiteral("PLANS_DISABLED"));
        // With no plan to enforce, missing members must not lock anything: features default to
        // open although the two flags default to false.
        QVERIFY(plan.featuresOpen);
        QCOMPARE(plan.balanceMinor, 0);
        QCOMPARE(plan.giftMinor, 0);
        QVERIFY(!plan.trialAvailable);
        QCOMPARE(plan.trialDays, 30);
        QVERIFY(plan.gifts.isEmpty() && plan.offers.isEmpty() && plan.payments.isEmpty());
        QVERIFY(plan.paidFeatures.isEmpty() && plan.lockedFeatures.isEmpty());
        QVERIFY(!plan.expiryRemainingMinor && !plan.openUntil);
        QVERIFY(planNotices(plan, kNow).isEmpty());
        // Without offers the minimum payment falls back to a fixed 1000000.
        QCOMPARE(plan.minPaymentMinor(), 1000000);
    }

    // Each member is off in its own way, and one bad value must not spoil the others. Amounts
    // accept numeric text and lose their fraction (12.9 gives 12), while flags accept nothing but
    // a real JSON true, so "true" and 1 read as false.
    void looseValuesTakeTheirDefaults()
    {
        const PartnerPlan plan = PartnerPlan::fromJson(object(R"({
            "enabled": "true", "applies": true, "plan": null, "featuresOpen": null,
            "balanceMinor": "2500", "giftMinor": 12.9, "openUntil": "", "paidUntil": "nonsense",
            "trial": {"days": 14.7, "available": 1}, "expiryWarning": {"deadline": "2027-04-01T00:00:00Z"},
            "gifts": [1, {"remainingMinor": 100}, "x"],
            "paidFeatures": [1, "POS"], "lockedFeatures": null,
            "offers": [{"code": "PLAN_10000", "minPaymentMinor": 0}, {"code": "PLAN_10000", "minPaymentMinor": 500000}],
            "payments": [{"amountMinor": "7", "reversed": "true"}]})"));
        QVERIFY(!plan.enabled);
        QVERIFY(plan.applies);
        QCOMPARE(plan.plan, QStringLiteral("PLANS_DISABLED"));
        QVERIFY(plan.featuresOpen);
        QCOMPARE(plan.balanceMinor, 2500);
        QCOMPARE(plan.giftMinor, 12);
        QVERIFY(!plan.openUntil && !plan.paidUntil);
        QCOMPARE(plan.trialDays, 14);
        QVERIFY(!plan.trialAvailable);
        // A warning without an amount still counts as a warning: the remainder is 0, not absent.
        QCOMPARE(plan.expiryRemainingMinor, std::optional<qint64>(0));
        QVERIFY(plan.expiryDeadline);
        // Entries that are not objects are dropped, leaving one gift of three. Its missing expiry
        // reads as the epoch, hence the 0 below.
        QCOMPARE(plan.gifts.size(), 1);
        QCOMPARE(plan.gifts.first().remainingMinor, 100);
        QCOMPARE(plan.gifts.first().expiresAt.toMSecsSinceEpoch(), 0);
        QCOMPARE(plan.paidFeatures, (QStringList{"1", "POS"}));
        QVERIFY(plan.lockedFeatures.isEmpty());
        // The first offer's 0 is not taken as a minimum, and the 1000000 fallback does not apply
        // either, because the second offer names 500000.
        QCOMPARE(plan.minPaymentMinor(), 500000);
        QCOMPARE(plan.payments.first().amountMinor, 7);
        QVERIFY(!plan.payments.first().reversed);

        QVERIFY(!PartnerPlan::fromJson(object(R"({"featuresOpen": false})")).featuresOpen);
        // Unlike the amounts, the trial days do not accept numeric text: "14" gives the default of
        // 30, where 14.7 above gave 14.
        QCOMPARE(PartnerPlan::fromJson(object(R"({"trial": {"days": "14"}})")).trialDays, 30);
        QCOMPARE(PartnerPlan::fromJson(object(R"({"balanceMinor": "abc"})")).balanceMinor, 0);
        QVERIFY(PartnerPlan::fromJson(object(R"({"lockedFeatures": ["POS"]})")).isLocked(u"POS"));
        QVERIFY(!PartnerPlan::fromJson(object(R"({"lockedFeatures": ["POS"]})")).isLocked(u"pos"));
    }

    // The limit of the leniency above: a null plan takes its default, but a value of the wrong
    // kind throws. A bad member inside an offer or a gift fails the whole answer, not just that
    // entry.
    void wrongTypesFailTheAnswer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("plan a number") << QByteArray(R"({"plan": 3})");
        QTest::newRow("paid features a text") << QByteArray(R"({"paidFeatures": "POS"})");
        QTest::newRow("locked features an object") << QByteArray(R"({"lockedFeatures": {}})");
        QTest::newRow("offer code a number") << QByteArray(R"({"offers": [{"code": 10000}]})");
        QTest::newRow("gift source a list") << QByteArray(R"({"gifts": [{"source": []}]})");
    }
    void wrongTypesFailTheAnswer()
    {
        QFETCH(QByteArray, answer);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, PartnerPlan::fromJson(object(answer)));
    }

    void noticesFollowThePlanAndTheTime_data()
    {
        QTest::addColumn<QJsonObject>("members");
        QTest::addColumn<QList<PlanNoticeKind>>("expected");
        // Fractions of a day are allowed. Whole days convert exactly (7 gives 604800000 ms), which
        // the rows sitting right on a limit need.
        const auto day = [](double days) { return at(kNow.addMSecs(qint64(days * 24 * 3600 * 1000))); };
        using K = PlanNoticeKind;
        QTest::newRow("paid, 29 d 23 h left: lock soon")
            << QJsonObject{{"plan", "PAID"}, {"openUntil", day(29 + 23.0 / 24)}} << QList<K>{K::lockSoon};
        // Same date as the row before; the plan code alone decides that no lock is announced.
        QTest::newRow("free, 29 d 23 h left: nothing")
            << QJsonObject{{"plan", "FREE"}, {"openUntil", day(29 + 23.0 / 24)}} << QList<K>{};
        // Grace and trial warn later than a paid plan: 7 days sharp is still too early, while the
        // 6.5 days of the next row are near enough.
        QTest::newRow("grace, exactly 7 days: nothing")
            << QJsonObject{{"plan", "GRACE"}, {"openUntil", day(7)}} << QList<K>{};
        QTest::newRow("trial, 6 days: lock soon hides the trial")
            << QJsonObject{{"plan", "TRIAL"}, {"openUntil", day(6.5)}, {"trial", QJsonObject{{"until", day(6.5)}}}}
            << QList<K>{K::lockSoon};
        QTest::newRow("lock soon hides the balance expiry")
            << QJsonObject{{"plan", "PAID"},
                           {"openUntil", day(3)},
                           {"expiryWarning", QJsonObject{{"remainingMinor", 500}, {"deadline", day(3)}}}}
            << QList<K>{K::lockSoon};
        // Once features are closed, a lock date 3 days off is no longer news, so the balance
        // expiry shows, even with its deadline 2 days past. Grace is told 40 days ahead.
        QTest::newRow("closed features: balance expiry, grace")
            << QJsonObject{{"plan", "GRACE"},
                           {"featuresOpen", false},
                           {"openUntil", day(3)},
                           {"graceUntil", day(40)},
                           {"expiryWarning", QJsonObject{{"remainingMinor", 500}, {"deadline", day(-2)}}}}
            << QList<K>{K::balanceExpiry, K::grace};
        QTest::newRow("past lock date: trial")
            << QJsonObject{{"plan", "TRIAL"}, {"openUntil", day(-1)}, {"trial", QJsonObject{{"until", day(20)}}}}
            << QList<K>{K::trial};
        // Each gift fails one condition: nothing left, already expired, or exactly 30 days away,
        // which is just outside the window. The 29.9 days of the next row are inside it.
        QTest::newRow("gifts: used up, expired or far off give nothing")
            << QJsonObject{{"plan", "PAID"},
                           {"gifts", QJsonArray{QJsonObject{{"remainingMinor", 0}, {"expiresAt", day(2)}},
                                                QJsonObject{{"remainingMinor", 100}, {"expiresAt", day(-1)}},
                                                QJsonObject{{"remainingMinor", 100}, {"expiresAt", day(30)}}}}}
            << QList<K>{};
        QTest::newRow("all four kinds that can meet")
            << QJsonObject{{"plan", "GRACE"},
                           {"featuresOpen", false},
                           {"graceUntil", day(9)},
                           {"expiryWarning", QJsonObject{{"remainingMinor", 1}, {"deadline", day(1)}}},
                           {"gifts", QJsonArray{QJsonObject{{"remainingMinor", 100}, {"expiresAt", day(29.9)}}}}}
            << QList<K>{K::balanceExpiry, K::grace, K::giftExpiring};
    }
    void noticesFollowThePlanAndTheTime()
    {
        QFETCH(QJsonObject, members);
        QFETCH(QList<PlanNoticeKind>, expected);
        QCOMPARE(kinds(planNotices(applying(members), kNow)), expected);
    }

    void noticesCarryTheirDatesAndAmounts()
    {
        const QDateTime soon = kNow.addDays(5);
        // Neither "enabled" nor "applies" is set here; applying() adds them to its own copy.
        QJsonObject members{
            {"plan", "PAID"},
            {"featuresOpen", false},
            {"expiryWarning", QJsonObject{{"remainingMinor", 700}, {"deadline", at(soon)}}},
            {"gifts", QJsonArray{QJsonObject{{"remainingMinor", 300}, {"expiresAt", at(kNow.addDays(20))}},
                                 QJsonObject{{"remainingMinor", 111}, {"expiresAt", at(soon)}},
                                 QJsonObject{{"remainingMinor", 222}, {"expiresAt", at(soon)}}}}};
        const QList<PlanNotice> notices = planNotices(applying(members), kNow);
        // Three gifts give a single notice, for the one expiring first: 5 days beats 20, although
        // the 20-day gift leads the list.
        QCOMPARE(notices.size(), 2);
        QCOMPARE(notices[0], (PlanNotice{PlanNoticeKind::balanceExpiry, soon, 700, true}));
        // Tied gifts: the first in the list.
        QCOMPARE(notices[1], (PlanNotice{PlanNoticeKind::giftExpiring, soon, 111, false}));
        // Plans off or not applying: no notice, whatever the plan says.
        members.insert("enabled", true);
        // Here "applies" is still missing and reads as false, so the same dates and amounts give
        // nothing.
        QVERIFY(planNotices(PartnerPlan::fromJson(members), kNow).isEmpty());

        // 111 minor units print as 1,11. The isolate marks U+2066 and U+2069 keep the amount left
        // to right inside Arabic text, and the no-break space holds the currency on its line.
        const QString text = planNoticeText(u"en", notices[1], applying(members));
        QCOMPARE(text, QStringLiteral("Your \u20661,11\u2069\u00A0DA gift expires on ") + PlanFormat::date(soon) +
                           QStringLiteral("."));
    }

    void planTextsInThreeLanguages()
    {
        test::verifyTextTable(PlanStrings::table());
        test::verifyCountWords({plan_counts::days, plan_counts::months});
        // Adding or removing a text means changing this count too.
        QCOMPARE(PlanStrings::table().size(), size_t(77));
        QCOMPARE(PlanStrings::of(u"fr").t(u"title"), QStringLiteral("Mon forfait"));
        // A language without texts of its own falls back to Arabic.
        QCOMPARE(PlanStrings::of(u"de").t(u"title"), QStringLiteral("باقتي"));
        QCOMPARE(PlanStrings::of(u"en").t(u"until"), QStringLiteral("until {date}"));
        for (const char* lang : {"ar", "fr", "en"}) {
            const PlanStrings strings = PlanStrings::of(QString::fromLatin1(lang));
            // Unknown names never give an empty text: a key or a feature comes back as it is, a
            // plan code with the prefix "plan_".
            QCOMPARE(strings.t(u"nowhere"), QStringLiteral("nowhere"));
            QCOMPARE(strings.feature("DELIVERY"), QStringLiteral("DELIVERY"));
            QCOMPARE(strings.planName("GOLD"), QStringLiteral("plan_GOLD"));
        }
        const PlanStrings en = PlanStrings::of(u"en");
        QCOMPARE(en.feature("POS"), QStringLiteral("Cashier"));
        QCOMPARE(en.planName("PAID"), QStringLiteral("Paid plan"));
        // The feature's name is translated first and then put in the place of {feature}; without
        // arguments, as with "until" above, the placeholder stays in the text.
        QCOMPARE(en.t(u"lockedSnack", {{"feature", en.feature("KITCHEN")}}),
                 QStringLiteral("“Kitchen” is locked in the Free plan."));
    }
};

// Runs without a GUI application, so tests added here cannot create widgets.
QTEST_GUILESS_MAIN(PlanModelTest)
#include "plan_model_test.moc"
