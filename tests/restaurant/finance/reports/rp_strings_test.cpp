// The reports text table: complete in three languages, looked up by language, and filled.
#include "tests/support/text_table_check.h"
#include "velmora_restaurant/finance/l10n/finance_counts.h"
#include "velmora_restaurant/finance/l10n/rp_strings.h"

#include <QtTest>

using namespace velmora;

class RpStringsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableIsCompleteInThreeLanguages() { test::verifyTextTable(RpStrings::table()); }
    void countTextsAreComplete()
    {
        test::verifyCountWords({finance_counts::commissionEstimated, finance_counts::finesNotWaived,
                                finance_counts::timesInPeriod, finance_counts::fromOrders});
    }

    void languagePicksItsColumn_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("en") << "en"
                            << "Last 7 days";
        QTest::newRow("fr") << "fr"
                            << "7 derniers jours";
        QTest::newRow("ar") << "ar" << QString::fromUtf8("آخر 7 أيام");
        QTest::newRow("German gets Arabic") << "de" << QString::fromUtf8("آخر 7 أيام");
        QTest::newRow("no code gets Arabic") << "" << QString::fromUtf8("آخر 7 أيام");
    }
    void languagePicksItsColumn()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QCOMPARE(RpStrings::of(language)(u"p_week"), text);
    }

    void placeholdersAreFilled()
    {
        const RpStrings en = RpStrings::of(u"en");
        QCOMPARE(en(u"prev_range", {{"r", "2025-02-16 \u2013 2025-02-22"}}),
                 QStringLiteral("Previous period: 2025-02-16 \u2013 2025-02-22"));
        QCOMPARE(en(u"cmp_line", {{"v", "10"}, {"d", "5%"}}), QStringLiteral("Previous 10 · change 5%"));
        QCOMPARE(en(u"a_profit", {{"m", ""}}), QStringLiteral("Est. profit "));
        QCOMPARE(RpStrings::of(u"fr")(u"a_profit", {{"m", ""}}), QStringLiteral("Bénéfice estimé "));
        // An unsupplied placeholder stays visible; a missing key is shown as itself, filled.
        QCOMPARE(en(u"a_minutes"), QStringLiteral("{n} min"));
        QCOMPARE(en(u"cat_FOOD {n}/{n}", {{"n", "2"}}), QStringLiteral("cat_FOOD 2/2"));
        QCOMPARE(en(u"e_repeat_YEARLY"), QStringLiteral("e_repeat_YEARLY"));
    }

    // A few texts as they must read, the long ones included.
    void textsReadAsWritten()
    {
        const RpStrings en = RpStrings::of(u"en");
        QCOMPARE(en(u"k_net_formula"),
                 QStringLiteral("Net = sales − material cost + restaurant delivery fees − platform commission − "
                                "penalties − expenses. Delivery fees are not part of “sales”, so net can exceed "
                                "sales when costs, commission and expenses are smaller."));
        QCOMPARE(en(u"wd_1"), QStringLiteral("Monday"));
        QCOMPARE(en(u"wd_7"), QStringLiteral("Sunday"));
        QCOMPARE(RpStrings::of(u"fr")(u"e_save_failed"),
                 QStringLiteral("Échec de l'enregistrement. Vérifiez la connexion."));
        QCOMPARE(RpStrings::of(u"ar")(u"st_retry"), QString::fromUtf8("إعادة المحاولة"));
    }
};

QTEST_GUILESS_MAIN(RpStringsTest)
#include "rp_strings_test.moc"
