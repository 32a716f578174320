/*
 * Checks the text of operation keys, made of "op-", a time in base 36, a dash and a random number
 * in base 36. The first test pins down base36 by itself, and the second uses it to work out the
 * time part it expects.
 */
#include "velmora_foundation/core/api/op_key.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace velmora;

// The keys that make a waiting operation's second sending recognisable to the platform.
class OpKeyTest : public QObject
{
    Q_OBJECT

private slots:
    void base36Digits_data()
    {
        QTest::addColumn<quint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << quint64(0) << "0";
        QTest::newRow("nine") << quint64(9) << "9";
        QTest::newRow("ten") << quint64(10) << "a";
        QTest::newRow("35") << quint64(35) << "z";
        QTest::newRow("36") << quint64(36) << "10";
        // The largest random part the key test accepts; its six digits are why the pattern there
        // allows one to six.
        QTest::newRow("2^30-1") << quint64((1u << 30) - 1) << "hra0hr";
        QTest::newRow("a present-day time") << quint64(1797249444123000) << "hp2kzvfb7c";
    }
    void base36Digits()
    {
        QFETCH(quint64, value);
        QFETCH(QString, text);
        QCOMPARE(base36(value), text);
    }

    void keysCarryTheTimeAndARandomPart()
    {
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(1797249444123, Qt::UTC);
        static const QRegularExpression shape(QStringLiteral("^op-([0-9a-z]{10})-([0-9a-z]{1,6})$"));
        // A set drops repeats: with one time for all 200 keys, a single random clash leaves 199,
        // which still passes.
        QSet<QString> keys;
        for (int i = 0; i < 200; ++i) {
            const QString key = newOpKey(now);
            const QRegularExpressionMatch match = shape.match(key);
            QVERIFY2(match.hasMatch(), qPrintable(key));
            // Milliseconds times 1000 give 1797249444123000, the ten-digit "hp2kzvfb7c" of the
            // table above.
            QCOMPARE(match.captured(1), base36(quint64(1797249444123) * 1000));
            bool ok = false;
            QVERIFY(match.captured(2).toULongLong(&ok, 36) < (1u << 30) && ok);
            keys.insert(key);
        }
        // Made in the same millisecond, the keys still differ.
        QVERIFY(keys.size() >= 199);
    }
};

QTEST_GUILESS_MAIN(OpKeyTest)
#include "op_key_test.moc"
