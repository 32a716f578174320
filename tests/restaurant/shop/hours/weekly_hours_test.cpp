/*
 * Checks how weekly opening hours turn from the platform's JSON windows into periods per day and
 * back again, and how edits and a three-way merge change them. Most tests feed a window list to
 * WeeklyHours::fromWindows, act on the result and compare toWindows with the expected list as
 * compact JSON text. Two further tests cover the clock text those windows carry and the Algiers
 * date helpers. The table-driven tests take their rows from the matching _data slot, whose column
 * names must equal the names fetched in the test. The tests share no state.
 */
#include "velmora_foundation/core/restaurant/algiers_calendar.h"
#include "velmora_restaurant/shop/domain/weekly_hours.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace velmora;

namespace {

// Line breaks inside the raw strings vanish in parsing. Text that doesn't parse gives an empty
// array, the same value as a list without windows, so a typo in a row changes what that row tests.
QJsonArray windows(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).array();
}

// QJsonObject sorts its keys, so two lists compare equal whatever key order their source text had.
// The order of the windows and of the weekdays still counts.
QByteArray compact(const QJsonArray& array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

} // namespace

class WeeklyHoursTest : public QObject
{
    Q_OBJECT

private slots:
    // What the platform holds, read and written back untouched.
    void roundTrips_data()
    {
        QTest::addColumn<QJsonArray>("read");
        QTest::addColumn<QJsonArray>("written");
        // Holds the days from 0 to 6 for which isOpen must be true; the test expects false for the
        // others.
        QTest::addColumn<QList<int>>("openDays");
        QTest::newRow("empty: always open") << QJsonArray() << QJsonArray() << QList<int>();
        // A window without the weekdays key applies to the whole week, and the days are spelled
        // out when written back.
        QTest::newRow("no weekdays: every day")
            << windows(R"([{"daily":{"from":"10:00","to":"22:00"}}])")
            << windows(R"([{"daily":{"from":"10:00","to":"22:00"},"weekdays":[0,1,2,3,4,5,6]}])")
            << QList<int>{0, 1, 2, 3, 4, 5, 6};
        // An empty weekdays list differs from a missing one: it opens no day, so the window
        // disappears from the output.
        QTest::newRow("empty weekdays: no day, not written")
            << windows(R"([{"daily":{"from":"10:00","to":"22:00"},"weekdays":[]}])") << QJsonArray() << QList<int>();
        // The 20:00 window comes first in the input but last in the output, because a day's
        // windows are ordered by opening time. That order decides which two become the day's first
        // and second periods.
        QTest::newRow("three Monday windows, the third kept")
            << windows(R"([{"daily":{"from":"20:00","to":"23:00"},"weekdays":[1]},
                           {"daily":{"from":"09:00","to":"12:00"},"weekdays":[1]},
                           {"daily":{"from":"14:00","to":"18:00"},"weekdays":[1]}])")
            << windows(R"([{"daily":{"from":"09:00","to":"12:00"},"weekdays":[1]},
                           {"daily":{"from":"14:00","to":"18:00"},"weekdays":[1]},
                           {"daily":{"from":"20:00","to":"23:00"},"weekdays":[1]}])")
            << QList<int>{1};
        // Windows are regrouped by period, not kept as they came: day 2 is read before day 1, yet
        // one window with the sorted days [1,2] is written.
        QTest::newRow("days sharing a period merge")
            << windows(R"([{"daily":{"from":"09:00","to":"14:00"},"weekdays":[2]},
                           {"daily":{"from":"09:00","to":"14:00"},"weekdays":[1]}])")
            << windows(R"([{"daily":{"from":"09:00","to":"14:00"},"weekdays":[1,2]}])") << QList<int>{1, 2};
        QTest::newRow("a second period equal to the first is written once")
            << windows(R"([{"daily":{"from":"09:00","to":"14:00"},"weekdays":[3,3]}])")
            << windows(R"([{"daily":{"from":"09:00","to":"14:00"},"weekdays":[3]}])") << QList<int>{3};
        // Day 9 lies outside the week that isOpen is asked about, but it survives the round trip
        // and is sorted after 5.
        QTest::newRow("day 9 stays") << windows(R"([{"daily":{"from":"08:00","to":"12:00"},"weekdays":[9,5]}])")
                                     << windows(R"([{"daily":{"from":"08:00","to":"12:00"},"weekdays":[5,9]}])")
                                     << QList<int>{5};
        // A closing time earlier than the opening one is kept as it is. The day of opening, 4, is
        // open; day 5 isn't, although the period runs into it.
        QTest::newRow("over midnight") << windows(R"([{"daily":{"from":"22:00","to":"02:00"},"weekdays":[4]}])")
                                       << windows(R"([{"daily":{"from":"22:00","to":"02:00"},"weekdays":[4]}])")
                                       << QList<int>{4};
        // A missing opening becomes 00:00 and a missing closing 23:59. Weekday 2.9 is cut to 2,
        // not rounded to 3, and the entries that aren't objects are skipped. The two 09:00 windows
        // show the tie-break: closing at 23:00 goes before 23:59.
        QTest::newRow("sorted by opening then closing; missing parts all day")
            << windows(R"([{"daily":{"from":"18:00","to":"23:00"},"weekdays":[6]},
                           {"daily":{"from":"09:00","to":"23:00"},"weekdays":[0]},
                           {"daily":{"from":"09:00"},"weekdays":[2.9]},
                           {"weekdays":[3]}, "not a window", 7])")
            << windows(R"([{"daily":{"from":"00:00","to":"23:59"},"weekdays":[3]},
                           {"daily":{"from":"09:00","to":"23:00"},"weekdays":[0]},
                           {"daily":{"from":"09:00","to":"23:59"},"weekdays":[2]},
                           {"daily":{"from":"18:00","to":"23:00"},"weekdays":[6]}])")
            << QList<int>{0, 2, 3, 6};
    }
    void roundTrips()
    {
        QFETCH(QJsonArray, read);
        QFETCH(QJsonArray, written);
        QFETCH(QList<int>, openDays);
        const WeeklyHours hours = WeeklyHours::fromWindows(read);
        QCOMPARE(compact(hours.toWindows()), compact(written));
        for (int day = 0; day <= 6; ++day)
            QCOMPARE(hours.isOpen(day), openDays.contains(day));
    }

    // The expected value is literal bytes, not text passed through windows() and compact(), so
    // this pins the exact output. The input has its keys in the opposite order and lacks "from",
    // which is filled in as 00:00.
    void keysAreWrittenInOrder()
    {
        const WeeklyHours hours = WeeklyHours::fromWindows(windows(R"([{"weekdays":[1],"daily":{"to":"14:00"}}])"));
        QCOMPARE(compact(hours.toWindows()), QByteArray(R"([{"daily":{"from":"00:00","to":"14:00"},"weekdays":[1]}])"));
    }

    void editsKeepTheHiddenWindows()
    {
        WeeklyHours hours = WeeklyHours::fromWindows(windows(R"([{"daily":{"from":"09:00","to":"12:00"},"weekdays":[1]},
            {"daily":{"from":"14:00","to":"18:00"},"weekdays":[1]},
            {"daily":{"from":"20:00","to":"23:00"},"weekdays":[1]}])"));
        QCOMPARE(hours.second(1), (HoursPeriod{"14:00", "18:00"}));
        // Closing the day clears its first and second periods, but the third window, which those
        // two don't show, must still be written.
        hours.setOpen(1, false);
        QVERIFY(!hours.first(1) && !hours.second(1));
        QCOMPARE(compact(hours.toWindows()), QByteArray(R"([{"daily":{"from":"20:00","to":"23:00"},"weekdays":[1]}])"));

        // A closed day takes no second period; an opened one starts at 09:00-23:00.
        hours.addSecond(2);
        QVERIFY(!hours.second(2));
        hours.setOpen(2, true);
        hours.addSecond(2);
        QCOMPARE(hours.first(2), WeeklyHours::openedDay);
        QCOMPARE(hours.second(2), WeeklyHours::addedSecond);
        QVERIFY(hours.valid());
        // A period that opens and closes at the same minute makes the hours invalid, and removing
        // it makes them valid again. Crossing midnight, as 22:00 to 02:00 does below, is accepted.
        hours.setSecond(2, {"10:00", "10:00"});
        QVERIFY(!hours.valid());
        hours.removeSecond(2);
        QVERIFY(hours.valid());
        hours.setFirst(2, {"22:00", "02:00"});
        QVERIFY(hours.valid());
    }

    // Each day the user left as drawn takes what the platform holds now.
    void mergeKeepsDaysChangedElsewhere()
    {
        const WeeklyHours drawn =
            WeeklyHours::fromWindows(windows(R"([{"daily":{"from":"10:00","to":"22:00"},"weekdays":[0,1,2]}])"));
        WeeklyHours edited = drawn;
        edited.setFirst(1, {"11:00", "22:00"});
        edited.setOpen(2, false);
        // Days 0, 1 and 2 differ here from what was drawn, and day 5 is new with three windows,
        // one more than first and second can hold.
        const WeeklyHours current = WeeklyHours::fromWindows(windows(R"([
            {"daily":{"from":"08:00","to":"20:00"},"weekdays":[0,1,2,5]},
            {"daily":{"from":"21:00","to":"23:00"},"weekdays":[5]},
            {"daily":{"from":"23:30","to":"23:45"},"weekdays":[5]}])"));
        // Day 0 wasn't edited, so it takes 08:00-20:00 from current. Day 1 keeps the edited
        // 11:00-22:00 and day 2 stays closed. Day 5 was closed in both drawn and edited, so it
        // takes current's three windows, and its 08:00-20:00 joins day 0 as [0,5].
        QCOMPARE(compact(WeeklyHours::merged(drawn, edited, current).toWindows()),
                 compact(windows(R"([{"daily":{"from":"08:00","to":"20:00"},"weekdays":[0,5]},
                                     {"daily":{"from":"11:00","to":"22:00"},"weekdays":[1]},
                                     {"daily":{"from":"21:00","to":"23:00"},"weekdays":[5]},
                                     {"daily":{"from":"23:30","to":"23:45"},"weekdays":[5]}])")));
    }

    void timesReadAndWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time");
        QTest::newRow("padded") << "09:00" << QTime(9, 0);
        QTest::newRow("unpadded") << "9:5" << QTime(9, 5);
        QTest::newRow("last minute") << "23:59" << QTime(23, 59);
        // A default QTime is invalid and marks text that must be refused.
        QTest::newRow("hour 24") << "24:00" << QTime();
        QTest::newRow("seconds") << "10:30:00" << QTime();
        QTest::newRow("no colon") << "0900" << QTime();
        QTest::newRow("words") << "midi" << QTime();
        QTest::newRow("empty") << "" << QTime();
    }
    void timesReadAndWritten()
    {
        QFETCH(QString, text);
        QFETCH(QTime, time);
        // A refused text yields no value, which value_or turns into the invalid QTime of the row,
        // so one column serves both outcomes.
        QCOMPARE(parseHoursTime(text).value_or(QTime()), time);
        if (time.isValid())
            QCOMPARE(parseHoursTime(fmt(time)), time);
        QCOMPARE(fmt(QTime(7, 5)), QStringLiteral("07:05"));
    }

    void algiersCalendar()
    {
        // Algiers is one hour ahead of UTC, so its date changes at 23:00 UTC: 22:59 is still the
        // 14th, while 23:00 on 31 December is already 1 January.
        QCOMPARE(algiersToday(QDateTime(QDate(2026, 12, 14), QTime(22, 59), Qt::UTC)), QDate(2026, 12, 14));
        QCOMPARE(algiersToday(QDateTime(QDate(2026, 12, 14), QTime(23, 30), Qt::UTC)), QDate(2026, 12, 15));
        QCOMPARE(algiersToday(QDateTime(QDate(2026, 12, 31), QTime(23, 0), Qt::UTC)), QDate(2027, 1, 1));
        // 2030 has no 29 February, and the expected date moves on to 1 March. QDate::addYears
        // would give 28 February instead.
        QCOMPARE(sameDayYearsLater(QDate(2028, 2, 29), 2), QDate(2030, 3, 1));
        QCOMPARE(sameDayYearsLater(QDate(2026, 12, 15), 2), QDate(2028, 12, 15));
        QCOMPARE(isoDay(QDate(2027, 1, 5)), QStringLiteral("2027-01-05"));
    }
};

QTEST_GUILESS_MAIN(WeeklyHoursTest)
#include "weekly_hours_test.moc"
