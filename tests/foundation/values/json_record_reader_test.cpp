// The record reader's loose readers (answers that write numbers as texts and members of any type)
// and its object, bounded and text-list readers: what each accepts, what it makes of it, and what fails.
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_foundation/core/json/json_record_reader.h"

#include <QJsonDocument>
#include <QtTest>

#include <limits>

using namespace velmora;

namespace {

// A record holding `json` (a JSON text) as its member "v"; the empty text leaves "v" out.
JsonRecordReader readerOfMember(const QByteArray& json)
{
    // An empty text spliced into the braces would leave a member without a value, which does not
    // parse, so the absent case is built from an empty object.
    if (json.isEmpty())
        return JsonRecordReader(QJsonObject(), QStringLiteral("probe"));
    const QJsonDocument document = QJsonDocument::fromJson("{\"v\": " + json + "}");
    Q_ASSERT(document.isObject());
    return JsonRecordReader(document.object(), QStringLiteral("probe"));
}

// The date matches the one in the time rows below, so only the hour and minute have to be given.
QDateTime utcAt(int hour, int minute)
{
    return QDateTime(QDate(2026, 12, 14), QTime(hour, minute), Qt::UTC);
}

} // namespace

// Each test feeds single values through readerOfMember and reads the same member with several
// readers, so one row shows how their answers to the same JSON differ. The loose readers fall
// back, the strict ones throw JsonReadError.
class JsonRecordReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row holds one JSON value and what four loose readers make of it. In the integer and
    // count columns a 7 means that the value was not usable as a number.
    void looseReadersNeverFail_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        // Read with 7 as the fallback.
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<int>("count");
        QTest::addColumn<QDateTime>("time");

        constexpr int intMax = std::numeric_limits<int>::max();
        constexpr qint64 longMax = std::numeric_limits<qint64>::max();
        // An invalid QDateTime stands for "no time expected"; the test compares its validity with
        // whether localTime() returned a value.
        const QDateTime none;
        QTest::newRow("absent") << QByteArray() << QString() << qint64(7) << 7 << none;
        QTest::newRow("null") << QByteArray("null") << QString() << qint64(7) << 7 << none;
        QTest::newRow("whole text") << QByteArray(R"("12")") << "12" << qint64(12) << 12 << none;
        // Spaces around the digits are ignored for the numbers but kept in the text, which is
        // handed on as written.
        QTest::newRow("text with spaces") << QByteArray(R"(" -12 ")") << " -12 " << qint64(-12) << -12 << none;
        // A text must be a whole number to count: "12.5" gives the fallback, while the JSON number
        // 12.9 further down is cut to 12.
        QTest::newRow("text with a fraction") << QByteArray(R"("12.5")") << "12.5" << qint64(7) << 7 << none;
        QTest::newRow("text of words") << QByteArray(R"("abc")") << "abc" << qint64(7) << 7 << none;
        QTest::newRow("empty text") << QByteArray(R"("")") << "" << qint64(7) << 7 << none;
        // The same text gives two numbers: 99999999999 fits qint64 and is kept, but the count is
        // an int and stops at 2147483647.
        QTest::newRow("large text") << QByteArray(R"("99999999999")") << "99999999999" << qint64(99999999999) << intMax
                                    << none;
        QTest::newRow("fraction") << QByteArray("12.9") << "12.9" << qint64(12) << 12 << none;
        // Fractions are cut toward zero, so -12.9 becomes -12; rounding down would give -13.
        QTest::newRow("negative fraction") << QByteArray("-12.9") << "-12.9" << qint64(-12) << -12 << none;
        QTest::newRow("beyond int") << QByteArray("2147483648") << "2147483648" << qint64(2147483648) << intMax << none;
        QTest::newRow("beyond every integer") << QByteArray("1e300") << "1e+300" << longMax << intMax << none;
        // This is 2^53 + 1, the first whole number a double cannot hold. Reading it through a
        // double would give 9007199254740992, so the row fails if either the text or the integer
        // takes that route.
        QTest::newRow("exact beyond 2^53")
            << QByteArray("9007199254740993") << "9007199254740993" << qint64(9007199254740993) << intMax << none;
        // Booleans have a text form but are not numbers: true gives the fallback 7, not 1.
        QTest::newRow("true") << QByteArray("true") << "true" << qint64(7) << 7 << none;
        QTest::newRow("false") << QByteArray("false") << "false" << qint64(7) << 7 << none;
        // Objects and lists turn into compact JSON, so the space after the colon in the source is
        // gone from the expected text.
        QTest::newRow("object") << QByteArray(R"({"a": 1})") << R"({"a":1})" << qint64(7) << 7 << none;
        QTest::newRow("list") << QByteArray("[1, 2]") << "[1,2]" << qint64(7) << 7 << none;
        QTest::newRow("utc time") << QByteArray(R"("2026-12-14T12:30:00Z")") << "2026-12-14T12:30:00Z" << qint64(7) << 7
                                  << utcAt(12, 30);
        // 13:30 at an offset of one hour is 12:30 UTC, the same moment as in the row above.
        QTest::newRow("time with offset") << QByteArray(R"("2026-12-14T13:30:00+01:00")") << "2026-12-14T13:30:00+01:00"
                                          << qint64(7) << 7 << utcAt(12, 30);
        // Without a zone the time is taken as local, so the moment it stands for depends on the
        // machine that runs the test.
        QTest::newRow("time without zone")
            << QByteArray(R"("2026-12-14T12:30:00")") << "2026-12-14T12:30:00" << qint64(7) << 7
            << QDateTime(QDate(2026, 12, 14), QTime(12, 30), Qt::LocalTime);
        // The digits could pass for a date, but a JSON number is not accepted as a time.
        QTest::newRow("number as time") << QByteArray("20261214") << "20261214" << qint64(20261214) << 20261214 << none;
        // Month 13 makes the time invalid, so no value is returned; the text is still handed on
        // unchanged.
        QTest::newRow("not a time") << QByteArray(R"("2026-13-14T12:30:00Z")") << "2026-13-14T12:30:00Z" << qint64(7)
                                    << 7 << none;
    }
    void looseReadersNeverFail()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        QFETCH(qint64, integer);
        QFETCH(int, count);
        QFETCH(QDateTime, time);
        const JsonRecordReader in = readerOfMember(json);
        QCOMPARE(in.looseText("v"), text);
        QCOMPARE(in.looseInteger("v", 7), integer);
        QCOMPARE(in.looseCount("v", 7), count);
        const std::optional<QDateTime> read = in.localTime("v");
        // Presence is checked first, so the value is dereferenced only when there is one.
        QCOMPARE(read.has_value(), time.isValid());
        if (read) {
            QCOMPARE(*read, time);
            // QDateTime equality compares moments and ignores how they are expressed, so the
            // comparison above would also pass for a time left in UTC. This check makes sure it
            // was converted to local time.
            QCOMPARE(read->timeSpec(), Qt::LocalTime);
        }
    }

    // Values that other languages treat as true, such as 1, "true" or an object, must all read as
    // false, as must a missing member.
    void onlyJsonTrueIsTrue_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("isTrue");
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("false") << QByteArray("false") << false;
        QTest::newRow("text true") << QByteArray(R"("true")") << false;
        QTest::newRow("one") << QByteArray("1") << false;
        QTest::newRow("null") << QByteArray("null") << false;
        QTest::newRow("absent") << QByteArray() << false;
        QTest::newRow("object") << QByteArray("{}") << false;
    }
    void onlyJsonTrueIsTrue()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, isTrue);
        QCOMPARE(readerOfMember(json).isTrue("v"), isTrue);
    }

    // The number 12 becomes the text "12" and the empty German entry stays; only null is dropped.
    // LocalizedText::parse is stricter and drops numbers and empty entries.
    void languageMapKeepsEveryNonNullEntryAsText()
    {
        const LocalizedText names =
            readerOfMember(R"({"ar": "بيتزا", "fr": null, "en": 12, "de": ""})").languageMap("v");
        QCOMPARE(names.values(), (QMap<QString, QString>{{"ar", "بيتزا"}, {"en", "12"}, {"de", ""}}));
        // A value that is not an object gives an empty map instead of an error, even a plain text,
        // which LocalizedText::parse would take as the Arabic name.
        for (const QByteArray& json : {QByteArray(R"("بيتزا")"), QByteArray("[]"), QByteArray("null"), QByteArray()})
            QVERIFY(readerOfMember(json).languageMap("v").values().isEmpty());
    }

    // What each strict reader makes of a value, or "fault".
    void strictReadersFailOnOtherTypes_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("requiredObject");
        QTest::addColumn<QString>("bounded");
        // The elements of textList(), joined by "|".
        QTest::addColumn<QString>("texts");
        const QString fault = QStringLiteral("fault");
        // Absent and null are treated alike: an empty object, the fallback 7 and an empty list.
        // Only requiredObject() fails on them.
        QTest::newRow("absent") << QByteArray() << "{}" << fault << "7"
                                << "";
        QTest::newRow("null") << QByteArray("null") << "{}" << fault << "7"
                              << "";
        QTest::newRow("object") << QByteArray(R"({"a": 1})") << R"({"a":1})"
                                << R"({"a":1})" << fault << fault;
        // An empty list and a missing one join to the same empty text, so this row shows only that
        // an empty list is no fault.
        QTest::newRow("list") << QByteArray("[]") << fault << fault << fault << "";
        // Elements of any type are accepted and turned into text. The empty element shows as two
        // bars in a row, so it is kept and not skipped, and null becomes the word "null". The last
        // number is above 2^53 and still keeps its exact digits.
        QTest::newRow("list of every type")
            << QByteArray(R"([1, "POS", 12.5, 0.1, -3, null, true, "", [1], {"a": 1}, 12345678901234567])") << fault
            << fault << fault << R"(1|POS|12.5|0.1|-3|null|true||[1]|{"a":1}|12345678901234567)";
        // A text of digits fails in boundedInteger(), although the loose readers would accept it.
        QTest::newRow("text") << QByteArray(R"("1")") << fault << fault << fault << fault;
        QTest::newRow("fraction") << QByteArray("-12.7") << fault << fault << "-12" << fault;
        // Out of range means a fault here, not clamping. The limit is tighter than qint64, whose
        // maximum is about 9.22e18: 9.0e18 passes, but 9.1e18 is refused although it would fit.
        QTest::newRow("largest amount") << QByteArray("9000000000000000000") << fault << fault << "9000000000000000000"
                                        << fault;
        QTest::newRow("beyond any amount") << QByteArray("9.1e18") << fault << fault << fault << fault;
        QTest::newRow("below any amount") << QByteArray("-9.1e18") << fault << fault << fault << fault;
    }
    void strictReadersFailOnOtherTypes()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, object);
        QFETCH(QString, requiredObject);
        QFETCH(QString, bounded);
        QFETCH(QString, texts);
        const JsonRecordReader in = readerOfMember(json);
        const auto compact = [](const QJsonObject& read) {
            return QString::fromUtf8(QJsonDocument(read).toJson(QJsonDocument::Compact));
        };
        // Catches JsonReadError alone, so any other exception ends the test as a failure instead
        // of passing for an expected fault.
        const auto attempt = [](const auto& read) -> QString {
            try {
                return read();
            } catch (const JsonReadError&) {
                return QStringLiteral("fault");
            }
        };
        QCOMPARE(attempt([&] { return compact(in.object("v")); }), object);
        QCOMPARE(attempt([&] { return compact(in.requiredObject("v")); }), requiredObject);
        // The 7 is the fallback expected in the absent and null rows; a value of the wrong type
        // must fail and not fall back to it.
        QCOMPARE(attempt([&] { return QString::number(in.boundedInteger("v", 7)); }), bounded);
        QCOMPARE(attempt([&] { return in.textList("v").join(QLatin1Char('|')); }), texts);
    }
};

QTEST_GUILESS_MAIN(JsonRecordReaderTest)
#include "json_record_reader_test.moc"
