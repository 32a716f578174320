// Times in platform records: the platform's usual forms are read by a quick path of our own, and
// every text must read exactly as Qt's ISO-8601 parser reads it (the instant, in UTC, or none).
#include "velmora_foundation/core/json/json_record_reader.h"

#include <QJsonValue>
#include <QtTest>

using namespace velmora;

class RecordTimeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAsQtDoes_data()
    {
        QTest::addColumn<QString>("text");
        // The rows mix accepted and refused forms without saying which is which: the verdict comes
        // from Qt at run time. An offset can change the date: 00:00 at +01:00 on 14 December is
        // 23:00 UTC on the 13th, while 00:30 at -03:30 is 04:00 UTC on the same day.
        for (const char* text : {"2026-12-14T12:30:00Z",
                                 "2026-12-14T12:30:00.250Z",
                                 "2026-12-14T12:30:00.5Z",
                                 "2026-12-14T12:30:00.25Z",
                                 "2026-12-14T00:00:00+01:00",
                                 "2026-12-14T00:30:00-03:30",
                                 "2024-02-29T23:59:59.999Z",
                                 "2026-12-31T23:30:00+01:00",
                                 "2026-12-14T12:30:00.1234Z",
                                 "2026-12-14T12:30:00",
                                 "2026-12-14T12:30Z",
                                 "2026-12-14 12:30:00Z",
                                 "2026-02-30T12:00:00Z",
                                 "2026-12-14T25:00:00Z",
                                 "2026-12-14T12:60:00Z",
                                 "2026-12-14T12:30:00+0100",
                                 "2026-12-14T12:30:00.Z",
                                 "2026-12-14T12:30:00ZZ",
                                 "２０２６-12-14T12:30:00Z",
                                 "2026-12-14T12:30:00+15:00",
                                 "2026-12-14T24:00:00Z",
                                 "not a time",
                                 ""})
            QTest::newRow(text) << QString::fromUtf8(text);
    }
    void readsAsQtDoes()
    {
        QFETCH(QString, text);
        // A text without an offset is taken as local time, so for such a row the expected instant,
        // once turned into UTC below, depends on the time zone of the machine running the test.
        const QDateTime reference = QDateTime::fromString(text, Qt::ISODateWithMs);
        const std::optional<QDateTime> expected =
            reference.isValid() ? std::optional<QDateTime>(reference.toUTC()) : std::nullopt;
        const std::optional<QDateTime> read = JsonRecordReader::parseTime(QJsonValue(text));
        // Compared first because a mismatch ends the test here, which keeps expected from being
        // dereferenced while it is empty.
        QCOMPARE(read.has_value(), expected.has_value());
        if (read) {
            QCOMPARE(read->toMSecsSinceEpoch(), expected->toMSecsSinceEpoch());
            // Equal milliseconds do not prove this: the same instant could also be held in local
            // time or with an offset.
            QCOMPARE(read->timeSpec(), Qt::UTC);
        }
    }

    void onlyTextsAreTimes()
    {
        // A number and a null both give none; neither is turned into a text first.
        QVERIFY(!JsonRecordReader::parseTime(QJsonValue(1765715400)));
        QVERIFY(!JsonRecordReader::parseTime(QJsonValue()));
    }
};

QTEST_GUILESS_MAIN(RecordTimeTest)
#include "record_time_test.moc"
