/*
 * Checks the helpers that wrap text in Unicode directional isolates and the ones that split marked
 * text back into runs. The expected strings are built from the mark constants and compared
 * exactly, so a missing or doubled mark fails. Split results pass through a small formatter that
 * makes the runs and their direction readable in a failure message. The slots share no state and
 * can run in any order.
 */
#include "velmora_foundation/core/text/bidi_isolates.h"

#include <QTest>

using namespace velmora;

// The macro has to stand at global scope, outside any namespace, which is why the type is written
// with its full name.
Q_DECLARE_METATYPE(QList<velmora::BidiRun>)

namespace {
// The marks are invisible in an editor, so they are built from their code points. U+2066 opens a
// left-to-right isolate, U+2068 one whose direction comes from its first strong character, and
// U+2069 closes either.
const QString LRI(QChar(0x2066));
const QString FSI(QChar(0x2068));
const QString PDI(QChar(0x2069));

BidiRun plain(const QString& text)
{
    return {text, false};
}
BidiRun ltr(const QString& text)
{
    return {text, true};
}

// "a|<12>|b" style: plain runs as they are, left-to-right runs in angle brackets.
QString describe(const QList<BidiRun>& runs)
{
    QStringList parts;
    for (const BidiRun& run : runs)
        parts << (run.ltr ? "<" + run.text + ">" : run.text);
    return parts.join(u'|');
}
} // namespace

class BidiIsolatesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wrapsPieces()
    {
        QCOMPARE(ltrIsolate(u"0555 12 34 56"), LRI + "0555 12 34 56" + PDI);
        QCOMPARE(isolate(u"Pizza × 2"), FSI + "Pizza × 2" + PDI);
        // Empty input still gets its pair of marks.
        QCOMPARE(ltrIsolate(u""), LRI + PDI);
        // ltrIsolate nests on purpose; ltrPart never does.
        QCOMPARE(ltrIsolate(ltrIsolate(u"7")), LRI + LRI + "7" + PDI + PDI);
    }

    void ltrPartGivesOnePair_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "0555 12 34 56" << LRI + "0555 12 34 56" + PDI;
        QTest::newRow("already wrapped") << LRI + "123" + PDI << LRI + "123" + PDI;
        // Inner marks go wherever they stand: the piece closed after "12" and the "3" behind it
        // end up together in one pair.
        QTest::newRow("wrapped twice") << LRI + LRI + "12" + PDI + "3" + PDI << LRI + "123" + PDI;
        QTest::newRow("stray marks") << "1" + PDI + "2" + LRI << LRI + "12" + PDI;
        QTest::newRow("first strong isolate kept") << FSI + "x" + PDI << LRI + FSI + "x" + PDI;
    }
    void ltrPartGivesOnePair()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ltrPart(text), expected);
    }

    void splitsAtIsolatePairs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("runs");
        QTest::newRow("plain") << "abc"
                               << "abc";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one piece inside") << "a" + LRI + "12" + PDI + "b"
                                          << "a|<12>|b";
        QTest::newRow("starts with a piece") << LRI + "12" + PDI + " DA"
                                             << "<12>| DA";
        QTest::newRow("ends with a piece") << "code " + LRI + "A-7" + PDI << "code |<A-7>";
        QTest::newRow("unclosed piece runs to the end") << "a" + LRI + "12 b"
                                                        << "a|<12 b>";
        // The text on either side of the empty pair is not merged: "a" and "b" stay two runs.
        QTest::newRow("empty pair gives no run") << "a" + LRI + PDI + "b"
                                                 << "a|b";
        QTest::newRow("only an empty pair") << LRI + PDI << "";
        // Openers are not counted: the first closer ends the piece, so the inner opener stays as
        // text in it and "3" is plain.
        QTest::newRow("nested opener stays in the piece") << LRI + "1" + LRI + "2" + PDI + "3"
                                                          << "<1" + LRI + "2>|3";
        QTest::newRow("stray closer stays in plain text") << "a" + PDI + "b"
                                                          << "a" + PDI + "b";
        QTest::newRow("first strong isolate is not a split point") << FSI + "x" + PDI << FSI + "x" + PDI;
        QTest::newRow("two pieces side by side") << LRI + "1" + PDI + LRI + "2" + PDI << "<1>|<2>";
        QTest::newRow("arabic sentence") << "أدخل الرمز " + LRI + "1234" + PDI + " المرسل إلى " + LRI +
                                                "0555 12 34 56" + PDI
                                         << "أدخل الرمز |<1234>| المرسل إلى |<0555 12 34 56>";
    }
    void splitsAtIsolatePairs()
    {
        QFETCH(QString, text);
        QFETCH(QString, runs);
        const QList<BidiRun> split = splitIsolates(text);
        QCOMPARE(describe(split), runs);
        // describe gives "" both for no runs and for a single empty plain run; this check tells
        // the two apart.
        for (const BidiRun& run : split)
            QVERIFY(!run.text.isEmpty());
    }

    void runFlagsAndReadableText()
    {
        const QList<BidiRun> runs = splitIsolates(QString("a" + LRI + "12" + PDI + "b"));
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(runs, (QList<BidiRun>{plain("a"), ltr("12"), plain("b")}));
        // Joining drops the marks, so it does not give the original marked string back.
        QCOMPARE(joinRuns(runs), QStringLiteral("a12b"));
        QVERIFY(splitIsolates(u"").isEmpty());
    }
};

QTEST_GUILESS_MAIN(BidiIsolatesTest)
#include "bidi_isolates_test.moc"
