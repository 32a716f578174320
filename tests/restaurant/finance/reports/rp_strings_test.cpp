// The reports text table: complete in three languages, looked up by language, and filled.
#include "tests/support/text_table_check.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_restaurant/finance/l10n/finance_counts.h"
#include "velmora_restaurant/finance/l10n/rp_strings.h"
#include "velmora_restaurant/finance/l10n/sales_texts.h"

#include <QtTest>

using namespace velmora;

// Covers three sources of text: the table, where of() picks the language and the result is called
// with a key and values; the count texts, which take a number; and the sales texts, which are
// picked directly by language. The completeness checks come first, and the others pin down lookup,
// filling and exact wording.
class RpStringsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableIsCompleteInThreeLanguages() { test::verifyTextTable(RpStrings::table()); }
    void countTextsAreComplete()
    {
        // The list is written by hand, so a new count text is checked once it is added here.
        test::verifyCountWords({finance_counts::commissionEstimated, finance_counts::finesNotWaived,
                                finance_counts::timesInPeriod, finance_counts::fromOrders, finance_counts::orders});
    }

    // English and French write "order(s)", right for every count, one included; Arabic takes the
    // form of its number.
    void countsRead_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        // The texts wrap their numbers in bidi isolates, invisible characters that keep a number
        // in place inside right-to-left text. The expected texts need them too, or two strings
        // that look the same would differ.
        const QString one = ltrIsolate(u"1");
        const QString two = ltrIsolate(u"2");
        const QString three = ltrIsolate(u"3");
        QTest::newRow("orders en one") << "orders"
                                       << "en" << 1 << one + " order(s)";
        QTest::newRow("orders fr several") << "orders"
                                           << "fr" << 2 << two + " commande(s)";
        // Three takes the Arabic plural for small numbers, so a single fixed form as in the other
        // two languages would fail here.
        QTest::newRow("orders ar few") << "orders"
                                       << "ar" << 3 << three + QString::fromUtf8(" طلبات");
        QTest::newRow("estimated en one")
            << "estimated"
            << "en" << 1 << one + " order(s) with an estimated commission, not settled yet.";
        QTest::newRow("estimated fr one")
            << "estimated"
            << "fr" << 1 << one + " commande(s) avec commission estimée, pas encore réglée(s).";
        QTest::newRow("times en one") << "times"
                                      << "en" << 1 << one + " time(s) in the period";
        // The number stands inside the sentence here, not at its start, so the text has to be
        // filled in place rather than put after the number.
        QTest::newRow("samples en one") << "samples"
                                        << "en" << 1 << "from " + one + " order(s)";
    }
    void countsRead()
    {
        QFETCH(QString, which);
        QFETCH(QString, language);
        QFETCH(int, count);
        QFETCH(QString, text);
        // Turns the name in a row into the text it stands for. QHash gives a null pointer for a
        // name it does not know, and the pointer is used unchecked below, so a new name in the
        // rows needs an entry here.
        const QHash<QString, const CountWords*> words{{"orders", &finance_counts::orders},
                                                      {"estimated", &finance_counts::commissionEstimated},
                                                      {"times", &finance_counts::timesInPeriod},
                                                      {"samples", &finance_counts::fromOrders}};
        QCOMPARE(words.value(which)->fill(language, count), text);
    }

    // Arabic is the fallback: a language without a column, such as "de", and an empty code both
    // get the Arabic text rather than an empty one or the key.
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
        // The lookup has two steps: of() settles the language once, and the object it returns can
        // then be called for many keys.
        QCOMPARE(RpStrings::of(language)(u"p_week"), text);
    }

    void placeholdersAreFilled()
    {
        const RpStrings en = RpStrings::of(u"en");
        // The value holds an en dash and must come through unchanged, as the range is put in as
        // ready text.
        QCOMPARE(en(u"prev_range", {{"r", "2025-02-16 \u2013 2025-02-22"}}),
                 QStringLiteral("Previous period: 2025-02-16 \u2013 2025-02-22"));
        // Each value goes to the placeholder of its own name, so {v} becomes 10 and {d} becomes
        // 5%.
        QCOMPARE(en(u"cmp_line", {{"v", "10"}, {"d", "5%"}}), QStringLiteral("Previous 10 · change 5%"));
        // An empty value still counts as supplied: the placeholder disappears and the space before
        // it stays. This differs from leaving the value out, which is checked below.
        QCOMPARE(en(u"a_profit", {{"m", ""}}), QStringLiteral("Est. profit "));
        QCOMPARE(RpStrings::of(u"fr")(u"a_profit", {{"m", ""}}), QStringLiteral("Bénéfice estimé "));
        // An unsupplied placeholder stays visible; a missing key is shown as itself, filled.
        QCOMPARE(en(u"a_minutes"), QStringLiteral("{n} min"));
        // This key is not in the table, so it serves as its own text. The placeholder occurs twice
        // in it and both are filled, giving 2/2.
        QCOMPARE(en(u"cat_FOOD {n}/{n}", {{"n", "2"}}), QStringLiteral("cat_FOOD 2/2"));
        // A missing key without placeholders comes back exactly as it was asked for, which makes a
        // gap in the table visible on screen.
        QCOMPARE(en(u"e_repeat_YEARLY"), QStringLiteral("e_repeat_YEARLY"));
    }

    // A few texts as they must read, the long ones included.
    void textsReadAsWritten()
    {
        const RpStrings en = RpStrings::of(u"en");
        // The signs in this text are true minus signs and curly quotes, not the ones on a
        // keyboard. Retyping the text with plain characters would make the comparison fail.
        QCOMPARE(en(u"k_net_formula"),
                 QStringLiteral("Net = sales − material cost + restaurant delivery fees − platform commission − "
                                "penalties − expenses. Delivery fees are not part of “sales”, so net can exceed "
                                "sales when costs, commission and expenses are smaller."));
        // Weekday keys run from 1 for Monday to 7 for Sunday, the same numbering as
        // QDate::dayOfWeek(), so a day's number can be used to form the key.
        QCOMPARE(en(u"wd_1"), QStringLiteral("Monday"));
        QCOMPARE(en(u"wd_7"), QStringLiteral("Sunday"));
        QCOMPARE(RpStrings::of(u"fr")(u"e_save_failed"),
                 QStringLiteral("Échec de l'enregistrement. Vérifiez la connexion."));
        QCOMPARE(RpStrings::of(u"ar")(u"st_retry"), QString::fromUtf8("إعادة المحاولة"));
        // The sales report's printable page that did not open (the page cannot be reached in a test run).
        QCOMPARE(sales_texts::printFailed.pick(u"en"),
                 QStringLiteral("Could not open the print window. Allow pop-ups, then choose “Save as PDF”."));
        QCOMPARE(sales_texts::printFailed.pick(u"fr"),
                 QStringLiteral("Impossible d'ouvrir l'impression. Autorisez les pop-ups puis choisissez "
                                "« Enregistrer au format PDF »."));
        QCOMPARE(sales_texts::printFailed.pick(u"ar"),
                 QString::fromUtf8("تعذّر فتح نافذة الطباعة. اسمح بالنوافذ المنبثقة ثم اختر «حفظ بصيغة PDF»."));
    }
};

QTEST_GUILESS_MAIN(RpStringsTest)
#include "rp_strings_test.moc"
