/*
 * Checks the two conversions between stored quantities, which are whole numbers of a base unit,
 * and the text people see or type. formatQty() turns a quantity into a number and a unit, moving
 * to kg or l from 1000 upwards. parseQty() goes the other way: its flag says whether the text is
 * in the larger unit, and it gives no value for text it refuses. The last test feeds the output of
 * the first into the second, so a change to either format has to keep both in step.
 */
#include "velmora_restaurant/stock/domain/stock_quantity.h"

#include <QtTest>

#include <limits>

using namespace velmora;

class StockQuantitiesTest : public QObject
{
    Q_OBJECT

private slots:
    void formatsQuantities_data()
    {
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("shownUnit");

        QTest::newRow("999 g") << qint64(999) << "g"
                               << "999"
                               << "g";
        QTest::newRow("1000 g") << qint64(1000) << "g"
                                << "1"
                                << "kg";
        QTest::newRow("1500 g") << qint64(1500) << "g"
                                << "1,5"
                                << "kg";
        // The remainder 50 stands for 050 thousandths, so its leading zero must stay while the
        // trailing one goes. Without the padding 1050 g would read as 1,5 kg.
        QTest::newRow("1050 g") << qint64(1050) << "g"
                                << "1,05"
                                << "kg";
        QTest::newRow("1005 ml") << qint64(1005) << "ml"
                                 << "1,005"
                                 << "l";
        // The size without the sign decides the unit, so -2500 switches to l just as 2500 would,
        // while -999 below stays in g.
        QTest::newRow("-2500 ml") << qint64(-2500) << "ml"
                                  << "-2,5"
                                  << "l";
        QTest::newRow("-999 g") << qint64(-999) << "g"
                                << "-999"
                                << "g";
        QTest::newRow("-1000 g") << qint64(-1000) << "g"
                                 << "-1"
                                 << "kg";
        // 1234567 splits into 1234 and 567. No thousands separator is put in, which also keeps the
        // text readable for parseQty(), as that refuses inner spaces.
        QTest::newRow("no grouping") << qint64(1234567) << "g"
                                     << "1234,567"
                                     << "kg";
        QTest::newRow("pieces stay whole") << qint64(5000) << "pc"
                                           << "5000"
                                           << "pc";
        QTest::newRow("an unknown unit stays whole") << qint64(2500) << "box"
                                                     << "2500"
                                                     << "box";
        QTest::newRow("zero") << qint64(0) << "g"
                              << "0"
                              << "g";
        // All 19 digits must survive, which rules out going through a double, since that holds
        // only about 15 to 17.
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "g"
                                 << "9223372036854775,807"
                                 << "kg";
        // The smallest qint64 has no positive counterpart, so simply negating it to drop the sign
        // would overflow.
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "ml"
                                  << "-9223372036854775,808"
                                  << "l";
        QTest::newRow("smallest pieces") << std::numeric_limits<qint64>::min() << "pc"
                                         << "-9223372036854775808"
                                         << "pc";
    }

    void formatsQuantities()
    {
        QFETCH(qint64, quantity);
        QFETCH(QString, unit);
        QFETCH(QString, number);
        QFETCH(QString, shownUnit);
        QCOMPARE(formatQty(quantity, unit), (QtyDisplay{number, shownUnit}));
    }

    void parsesTypedQuantities_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("big");
        // -1: refused.
        QTest::addColumn<qint64>("expected");

        QTest::newRow("1,25 kg") << "1,25" << true << qint64(1250);
        // The same text is fine in kg, where it makes 1250 g, but a base unit cannot be split, so
        // any decimals are refused here.
        QTest::newRow("1,25 in base units") << "1,25" << false << qint64(-1);
        QTest::newRow("1.5 kg") << "1.5" << true << qint64(1500);
        QTest::newRow("0.005 kg") << "0.005" << true << qint64(5);
        QTest::newRow("2 kg") << "2" << true << qint64(2000);
        QTest::newRow("blanks around") << " 42 " << false << qint64(42);
        QTest::newRow("zero") << "0" << false << qint64(0);
        QTest::newRow("the limit") << "1000000000" << false << qint64(1000000000);
        QTest::newRow("above the limit") << "1000000001" << false << qint64(-1);
        // The limit of 1000000000 applies to the result in base units: 1000001 times 1000 is above
        // it, while 1000000 times 1000 meets it exactly and is accepted.
        QTest::newRow("above the limit in kg") << "1000001" << true << qint64(-1);
        QTest::newRow("the limit in kg") << "1000000" << true << qint64(1000000000);
        QTest::newRow("twelve digits") << "999999999999" << false << qint64(-1);
        QTest::newRow("thirteen digits") << "1000000000000" << true << qint64(-1);
        // Three decimals are the finest step of the larger unit; 1.2345 kg would be 1234.5 g, and
        // it is refused rather than rounded.
        QTest::newRow("four decimals") << "1.2345" << true << qint64(-1);
        QTest::newRow("empty") << "" << true << qint64(-1);
        QTest::newRow("sign") << "-5" << false << qint64(-1);
        QTest::newRow("plus") << "+5" << false << qint64(-1);
        QTest::newRow("space inside") << "1 000" << false << qint64(-1);
        QTest::newRow("letters") << "5kg" << true << qint64(-1);
        QTest::newRow("a point alone") << "5." << true << qint64(-1);
        // This is the Arabic-Indic five. QChar::isDigit() accepts it, so the parser has to check
        // for ASCII digits itself.
        QTest::newRow("arabic digits") << QStringLiteral("\u0665") << false << qint64(-1);
    }

    void parsesTypedQuantities()
    {
        QFETCH(QString, text);
        QFETCH(bool, big);
        QFETCH(qint64, expected);
        const std::optional<qint64> parsed = parseQty(text, big);
        // -1 can stand for a refusal because signs are refused, so no accepted text gives a
        // negative number.
        QCOMPARE(parsed.value_or(-1), expected);
    }

    // What a field shows reads back as the same quantity.
    void aShownQuantityReadsBack()
    {
        // The values lie on both sides of the switch to kg. For example, 1005 shows as 1,005 kg,
        // and reading that with the flag set gives 1005 again. They also stay below the limit of
        // parseQty(), which larger quantities would not pass.
        for (const qint64 quantity : {qint64(1), qint64(999), qint64(1000), qint64(1005), qint64(987654321)}) {
            const QtyDisplay shown = formatQty(quantity, u"g");
            QCOMPARE(parseQty(shown.number, shown.unit == u"kg"), std::optional<qint64>(quantity));
        }
    }
};

// Only plain functions are tested, so no QApplication or display is needed.
QTEST_GUILESS_MAIN(StockQuantitiesTest)
#include "stock_quantities_test.moc"
