/*
 * Checks the quick tender amounts offered at the counter: which buttons a due amount gets, how
 * typed text becomes a list of amounts, and how that list is shown and saved. Amounts are held in
 * minor units while the editor text is in whole dinars, so a typed 500 becomes 50000. Each data
 * function feeds the test function of the same name, one run per row.
 */
#include "velmora_restaurant/counter/domain/quick_pay.h"
#include "velmora_restaurant/counter/state/quick_pay_prefs.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velmora;

using Amounts = QList<qint64>;

class QuickPayTest : public QObject
{
    Q_OBJECT

private slots:
    // The due amount comes first, then at most three larger defaults in rising order. For 60000
    // these are 100000, 200000 and 500000, and 1000000 is left out; for 1200000 no default is
    // larger, so one button remains.
    void tenderButtons_data()
    {
        QTest::addColumn<qint64>("due");
        QTest::addColumn<Amounts>("buttons");
        QTest::newRow("1,200 DA") << qint64(120000) << Amounts{120000, 200000, 500000, 1000000};
        QTest::newRow("600 DA") << qint64(60000) << Amounts{60000, 100000, 200000, 500000};
        QTest::newRow("12,000 DA") << qint64(1200000) << Amounts{1200000};
        // A default equal to the due amount is not offered twice.
        QTest::newRow("due equals an amount") << qint64(100000) << Amounts{100000, 200000, 500000, 1000000};
    }
    void tenderButtons()
    {
        QFETCH(qint64, due);
        QFETCH(Amounts, buttons);
        QCOMPARE(quickButtons(due, defaultQuickAmounts()), buttons);
    }

    void editorText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<Amounts>>("amounts");
        QTest::newRow("comma, semicolon, space")
            << "500,1000;2000 5000" << std::optional<Amounts>(Amounts{50000, 100000, 200000, 500000});
        // Repeats are dropped and the result is sorted, so 1000, 500, 500 gives 50000 and then
        // 100000.
        QTest::newRow("arabic commas, repeats")
            << QStringLiteral("1000\u060C 500\u060C 500") << std::optional<Amounts>(Amounts{50000, 100000});
        QTest::newRow("twelve pieces, six amounts")
            << "1 2 3 4 5 6 1 2 3 4 5 6" << std::optional<Amounts>(Amounts{100, 200, 300, 400, 500, 600});
        QTest::newRow("largest") << "1000000" << std::optional<Amounts>(Amounts{100000000});
        QTest::newRow("seven amounts") << "1 2 3 4 5 6 7" << std::optional<Amounts>();
        // Repeats still count as pieces: thirteen times 1 is refused although it holds a single
        // amount.
        QTest::newRow("thirteen pieces") << "1 1 1 1 1 1 1 1 1 1 1 1 1" << std::optional<Amounts>();
        QTest::newRow("zero") << "0, 500" << std::optional<Amounts>();
        QTest::newRow("too large") << "1000001" << std::optional<Amounts>();
        QTest::newRow("decimals") << "500.5" << std::optional<Amounts>();
        QTest::newRow("sign") << "+500" << std::optional<Amounts>();
        QTest::newRow("empty") << "" << std::optional<Amounts>();
        QTest::newRow("separators only") << " ,; " << std::optional<Amounts>();
    }
    void editorText()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<Amounts>, amounts);
        QCOMPARE(parseQuickAmounts(text), amounts);
    }

    void amountsShownAsWholeDinars()
    {
        QCOMPARE(quickAmountsText(defaultQuickAmounts()),
                 QStringLiteral("500\u060C 1000\u060C 2000\u060C 5000\u060C 10000"));
        // 12345 is 123.45 dinars, and the text drops the part below one dinar.
        QCOMPARE(quickAmountsText({12345}), QStringLiteral("123"));
        // What the editor shows reads back as the same amounts.
        QCOMPARE(parseQuickAmounts(quickAmountsText(defaultQuickAmounts())), defaultQuickAmounts());
    }

    void prefsTakeOneToSixAmounts()
    {
        QuickPayPrefs prefs;
        QSignalSpy changed(&prefs, &QuickPayPrefs::changed);
        QCOMPARE(prefs.amounts(), defaultQuickAmounts());
        // A refused save returns false, emits no signal and leaves the earlier amounts in place.
        QVERIFY(!prefs.save({}));
        QVERIFY(!prefs.save({1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(prefs.amounts(), defaultQuickAmounts());
        QVERIFY(prefs.save({100, 200}));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(prefs.amounts(), (Amounts{100, 200}));
        // A new counter starts again with the defaults.
        QCOMPARE(QuickPayPrefs().amounts(), defaultQuickAmounts());
    }
};

QTEST_GUILESS_MAIN(QuickPayTest)
#include "quick_pay_test.moc"
