/*
 * Checks how amounts, held as whole cents in a qint64, are turned into text and how typed text is
 * turned back into cents. formatDinarAmount() gives the grouped form, dinarInputText() the
 * ungrouped form for fields, and money() adds direction marks and a unit to the grouped form.
 * parseDinarToMinor() reads the first two back but refuses marks and units. The formatting rows
 * fix exact characters, and the round-trip tests then tie formatters and parser together, so a
 * change to one side has to suit the other.
 */
#include "velmora_foundation/core/money/money.h"
#include "velmora_foundation/core/text/display_text.h"

#include <QTest>

#include <limits>

using namespace velmora;

namespace {
// Writes U+202F as "_" so that a wrong gap shows in the failure message.
QString gaps(const QString& text)
{
    // Works on a copy because QString::replace() changes the text it is called on.
    QString out = text;
    return out.replace(QChar(0x202F), u'_');
}
} // namespace

class MoneyTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formatsAmounts_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");
        // Amounts count cents: 5 is "0,05" and 123456 is "1234,56". When the cents are zero the
        // decimals are left out altogether, so 100 is "1" and not "1,00".
        QTest::newRow("zero") << qint64(0) << ","
                              << "0";
        QTest::newRow("cents only") << qint64(5) << ","
                                    << "0,05";
        QTest::newRow("whole dinar, no cents") << qint64(100) << ","
                                               << "1";
        QTest::newRow("no grouping below 10000 DA") << qint64(123456) << ","
                                                    << "1234,56";
        QTest::newRow("largest ungrouped") << qint64(999999) << ","
                                           << "9999,99";
        // Grouping starts at five whole digits. 999999 cents is still "9999,99", and one cent more
        // gives "10_000".
        QTest::newRow("first grouped") << qint64(1000000) << ","
                                       << "10_000";
        QTest::newRow("millions") << qint64(1234567890) << ","
                                  << "12_345_678,90";
        QTest::newRow("six digit whole") << qint64(12345600) << ","
                                         << "123_456";
        QTest::newRow("negative") << qint64(-150) << ","
                                  << "-1,50";
        QTest::newRow("negative grouped") << qint64(-1000050) << ","
                                          << "-10_000,50";
        QTest::newRow("point separator") << qint64(123456) << "."
                                         << "1234.56";
        QTest::newRow("qint64 max") << std::numeric_limits<qint64>::max() << ","
                                    << "92_233_720_368_547_758,07";
        // The size of this amount, 9223372036854775808, is one more than qint64 can hold, so
        // simply negating the amount before formatting would overflow. The last digit 8, against 7
        // in the row above, shows that nothing was lost.
        QTest::newRow("qint64 min") << std::numeric_limits<qint64>::min() << ","
                                    << "-92_233_720_368_547_758,08";
    }
    void formatsAmounts()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        const QString text = formatDinarAmount(amount, separator);
        // Compared with the gaps made visible, because a narrow no-break space and a plain space
        // look alike in a failure message.
        QCOMPARE(gaps(text), expected);
        // Only U+202F separates groups, never a plain or no-break space, and no marks.
        QVERIFY(!text.contains(u' ') && !text.contains(QChar(0x00A0)) && !text.contains(QChar(0x2066)));
    }

    // The maximum is given in cents, like the result, not in dinars. Limits on the value and on
    // the form of the text are both covered, and either one gives no value.
    void parsesTypedAmounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("maxMinor");
        QTest::addColumn<qint64>("expected"); // -1: no value
        const qint64 d = kDefaultMaxMinor;
        // Spaces are removed both around and between the digits, leaving "1250,5". The single
        // decimal counts as tens of cents: 1250 * 100 + 50 = 125050.
        QTest::newRow("spaces around and inside, comma") << "  1 250,5 " << d << qint64(125050);
        QTest::newRow("point, two decimals") << "1250.05" << d << qint64(125005);
        QTest::newRow("one decimal is tens of cents") << "3,5" << d << qint64(350);
        QTest::newRow("leading zero decimal") << "3,05" << d << qint64(305);
        QTest::newRow("zero") << "0" << d << qint64(0);
        // These are the gaps that formatted amounts and their units use, so a copied amount can be
        // typed back: the text becomes 1000000, which is 100000000 cents.
        QTest::newRow("no-break spaces") << QString("1\u00A0000\u202F000") << d << qint64(100000000);
        QTest::newRow("tab around") << "\t42\n" << d << qint64(4200);
        QTest::newRow("default maximum accepted") << "1000000" << d << qint64(100000000);
        // The maximum is inclusive: 100000000 cents passes in the row above, and 100000001 does
        // not.
        QTest::newRow("one cent over default maximum") << "1000000,01" << d << qint64(-1);
        QTest::newRow("larger maximum") << "999999999" << qint64(100000000000) << qint64(99999999900);
        QTest::newRow("twelve digits") << "999999999999,99" << std::numeric_limits<qint64>::max()
                                       << qint64(99999999999999);
        // The limit of twelve whole digits is separate from the maximum: this would be
        // 100000000000000 cents, well within the maximum passed. It also bounds the largest result
        // to 99999999999999.
        QTest::newRow("thirteen digits even with a larger maximum")
            << "1000000000000" << std::numeric_limits<qint64>::max() << qint64(-1);
        // Digits are counted as typed, leading zeros included, so a value of 1 is still refused.
        QTest::newRow("thirteen digits with leading zero") << "0000000000001" << d << qint64(-1);
        // A third decimal is refused, neither rounded to 12,35 nor read as the thousands of 12345.
        QTest::newRow("three decimals") << "12.345" << d << qint64(-1);
        QTest::newRow("thousands point and decimal comma") << "1.250,50" << d << qint64(-1);
        QTest::newRow("minus sign") << "-5" << d << qint64(-1);
        QTest::newRow("plus sign") << "+5" << d << qint64(-1);
        QTest::newRow("empty") << "" << d << qint64(-1);
        QTest::newRow("only spaces") << "   " << d << qint64(-1);
        QTest::newRow("exponent") << "1e3" << d << qint64(-1);
        // Only the digits 0 to 9 count, although Unicode also classes these characters as digits.
        QTest::newRow("arabic-indic digits") << QString("\u0661\u0662\u0663") << d << qint64(-1);
        QTest::newRow("point without decimals") << "12." << d << qint64(-1);
        QTest::newRow("decimals without whole") << ".5" << d << qint64(-1);
        QTest::newRow("two points") << "1.2.3" << d << qint64(-1);
        QTest::newRow("unit typed") << "150 DA" << d << qint64(-1);
        // A tab is trimmed at the ends, as in the accepted row with "42", but unlike a space it is
        // not removed between digits.
        QTest::newRow("inner tab") << "1\t000" << d << qint64(-1);
        // The isolate marks that money() puts around an amount are refused, as is a unit, so its
        // full text does not read back.
        QTest::newRow("direction marks") << QString("\u2066150\u2069") << d << qint64(-1);
    }
    void parsesTypedAmounts()
    {
        QFETCH(QString, text);
        QFETCH(qint64, maxMinor);
        QFETCH(qint64, expected);
        const std::optional<qint64> parsed = parseDinarToMinor(text, maxMinor);
        // A negative expectation can stand for "no value" because the parser refuses a minus sign
        // and so has no negative results.
        if (expected < 0)
            QVERIFY2(!parsed, qPrintable(QString::number(parsed.value_or(0))));
        else
            QCOMPARE(parsed, std::optional<qint64>(expected));
    }

    // What the app shows (without marks and unit) and what it puts into fields reads back unchanged.
    void displayedAndInputTextsReadBack_data()
    {
        QTest::addColumn<qint64>("amount");
        for (qint64 amount : {qint64(0), qint64(1), qint64(5), qint64(99), qint64(100), qint64(12300), qint64(12345),
                              qint64(999999), qint64(1000000), qint64(1000050), qint64(12345678), kDefaultMaxMinor})
            QTest::addRow("%lld", amount) << amount;
    }
    void displayedAndInputTextsReadBack()
    {
        QFETCH(qint64, amount);
        // Amounts from 1000000 cents up contain a gap, so this also checks that the parser removes
        // what the formatter inserts. The largest amount equals the default maximum and must still
        // be accepted.
        QCOMPARE(parseDinarToMinor(formatDinarAmount(amount)), std::optional<qint64>(amount));
        QCOMPARE(parseDinarToMinor(dinarInputText(amount)), std::optional<qint64>(amount));
    }

    void inputTextIsNeverGrouped()
    {
        QCOMPARE(dinarInputText(12300), QStringLiteral("123"));
        QCOMPARE(dinarInputText(12345), QStringLiteral("123,45"));
        QCOMPARE(dinarInputText(5), QStringLiteral("0,05"));
        // The same amount is "12 345 678,90" when formatted for display; in a field it has no
        // gaps.
        QCOMPARE(dinarInputText(1234567890), QStringLiteral("12345678,90"));
        // A stored negative amount is shown with its sign and refused by the parser.
        QCOMPARE(dinarInputText(-150), QStringLiteral("-1,50"));
        QVERIFY(!parseDinarToMinor(dinarInputText(-150)));
    }

    void inputTextRoundTripsUpToTheLargestAllowedAmount()
    {
        // Every amount below 1000 DA, then geometric steps (with changing cents) up to the default
        // maximum, then the edges of the larger maximum that the stock dialogs allow.
        for (qint64 amount = 0; amount < 100000; ++amount) {
            // An empty optional is unequal to any amount, so a text that the parser refuses fails
            // here just as a wrong amount does.
            if (parseDinarToMinor(dinarInputText(amount)) != amount)
                QFAIL(qPrintable(dinarInputText(amount)));
        }
        // Each step grows by about one percent: 100000 / 97 is 1030, plus 1, so the next amount is
        // 101031 and ends in other cents. The added 1 keeps the steps from settling on whole
        // multiples.
        for (qint64 amount = 100000; amount <= kDefaultMaxMinor; amount += amount / 97 + 1) {
            if (parseDinarToMinor(dinarInputText(amount)) != amount)
                QFAIL(qPrintable(dinarInputText(amount)));
        }
        // The steps above may jump over the maximum itself, so it is checked on its own.
        QCOMPARE(parseDinarToMinor(dinarInputText(kDefaultMaxMinor)), std::optional<qint64>(kDefaultMaxMinor));
        const qint64 big = 100000000000;
        QCOMPARE(parseDinarToMinor(dinarInputText(big), big), std::optional<qint64>(big));
        // One cent more gives "1000000000,01". Its ten whole digits are within the digit limit, so
        // it is the maximum passed in that refuses it.
        QVERIFY(!parseDinarToMinor(dinarInputText(big + 1), big));
    }

    // The amount stands between U+2066 and U+2069, so the direction of the surrounding text does
    // not reorder it. The unit follows outside the marks, after a no-break space that keeps it on
    // the same line.
    void moneyAddsIsolatedAmountAndUnit_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ar") << "ar" << qint64(150000) << QString("\u20661500\u2069\u00A0دج");
        // The decimal sign stays a comma in English too; of the text, only the unit depends on the
        // language.
        QTest::newRow("en grouped") << "en" << qint64(1500050) << QString("\u206615\u202F000,50\u2069\u00A0DA");
        QTest::newRow("fr") << "fr" << qint64(5) << QString("\u20660,05\u2069\u00A0DA");
        // A left-to-right mark stands before the minus sign, inside the isolate, and is part of
        // the expected text for negative amounts only.
        QTest::newRow("negative") << "ar" << qint64(-150) << QString("\u2066\u200E-1,50\u2069\u00A0دج");
        // The unit follows the language code itself: only "ar" has the Arabic unit.
        QTest::newRow("other code") << "de" << qint64(100) << QString("\u20661\u2069\u00A0DA");
    }
    void moneyAddsIsolatedAmountAndUnit()
    {
        QFETCH(QString, language);
        QFETCH(qint64, amount);
        QFETCH(QString, expected);
        // Compared without gaps(), so the marks and spaces must match character by character.
        QCOMPARE(money(language, amount), expected);
    }
};

QTEST_GUILESS_MAIN(MoneyTest)
#include "money_test.moc"
