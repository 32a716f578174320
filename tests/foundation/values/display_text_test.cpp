/*
 * Checks the functions that turn times, days and order codes into the text shown on screen, and
 * the one that reads a typed day. Times and days are compared as exact strings with their isolate
 * marks, under an Arabic default locale set before the other slots run. Two slots also switch the
 * process to the Algiers time zone and leave it so; the slots after them run in that zone. A slot
 * that needs the zone therefore sets it itself and does not count on an earlier one.
 */
#include "velmora_foundation/core/text/display_text.h"

#include <QTest>
#include <QTimeZone>

#include <time.h>

using namespace velmora;

namespace {
const QString DisplayTextLRI(QChar(0x2066));
const QString DisplayTextPDI(QChar(0x2069));
} // namespace

class DisplayTextTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once, before the other slots. Qt's Egyptian Arabic locale writes
    // Arabic-Indic digits, so a function that formatted through the default locale would fail the
    // ASCII comparisons below.
    void initTestCase()
    {
        // Digits and hours must not follow the machine's locale.
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    }

    void timesAreAsciiAndIsolated()
    {
        // Without a time zone argument this is local time, so it reads 09:05 whatever zone the
        // machine is in.
        const QDateTime morning(QDate(2024, 3, 7), QTime(9, 5));
        QCOMPARE(clock(morning), DisplayTextLRI + "09:05" + DisplayTextPDI);
        QCOMPARE(dateTimeText(morning), DisplayTextLRI + "07/03 09:05" + DisplayTextPDI);
        QCOMPARE(clock(QDateTime(QDate(2024, 12, 31), QTime(23, 59))), DisplayTextLRI + "23:59" + DisplayTextPDI);
        // Times travel in UTC and are shown on the machine's clock (Algiers: UTC+1, so past midnight).
        qputenv("TZ", "Africa/Algiers");
        // Makes the C library read the changed TZ; without it, local time conversions could go on
        // using the earlier zone.
        tzset();
        const QDateTime utc(QDate(2024, 3, 7), QTime(23, 30), QTimeZone::utc());
        QCOMPARE(clock(utc), DisplayTextLRI + "00:30" + DisplayTextPDI);
        // The day is taken after the conversion too: 23:30 UTC on 7 March is 00:30 on 8 March in
        // Algiers.
        QCOMPARE(dateTimeText(utc), DisplayTextLRI + "08/03 00:30" + DisplayTextPDI);
    }

    void noTimeGivesEmptyText()
    {
        // A missing time and an invalid one both give a string with no isolate marks either, so
        // isEmpty() holds for it.
        QCOMPARE(clock(std::nullopt), QString());
        QCOMPARE(dateTimeText(std::nullopt), QString());
        QCOMPARE(clock(QDateTime()), QString());
    }

    // A day reads one way on every screen, day first, in the three languages; requests keep the
    // platform's form, and a day text the platform wrote is shown the same way.
    void daysReadDayFirst_data()
    {
        QTest::addColumn<QString>("iso");
        QTest::addColumn<QString>("shown");
        QTest::newRow("platform day") << "2026-12-01" << DisplayTextLRI + "01/12/2026" + DisplayTextPDI;
        // The year keeps its four digits, leading zero included.
        QTest::newRow("early year") << "0999-01-05" << DisplayTextLRI + "05/01/0999" + DisplayTextPDI;
        // Month 13 does not exist, so the text is not reordered, but it still gets its marks.
        QTest::newRow("not a day kept as it came") << "2026-13-40" << DisplayTextLRI + "2026-13-40" + DisplayTextPDI;
        QTest::newRow("a moment is not a day")
            << "2026-12-01T10:00:00Z" << DisplayTextLRI + "2026-12-01T10:00:00Z" + DisplayTextPDI;
        QTest::newRow("empty") << ""
                               << "";
    }
    void daysReadDayFirst()
    {
        QFETCH(QString, iso);
        QFETCH(QString, shown);
        QCOMPARE(dayText(QStringView(iso)), shown);
        const QDate day = QDate::fromString(iso, Qt::ISODate);
        // Qt's ISO day parser also accepts a day followed by a time, so the "moment" row yields a
        // valid date here. The length check keeps that row out, since its expected text is the
        // whole moment and not a day.
        if (day.isValid() && iso.size() == 10)
            QCOMPARE(dayText(day), shown);
    }

    void invalidDayGivesEmptyText() { QCOMPARE(dayText(QDate()), QString()); }

    // A moment with its day reads the day as every screen writes it, then its time, as one piece.
    void daysWithTheirTime()
    {
        qputenv("TZ", "Africa/Algiers");
        tzset();
        // Half an hour before midnight UTC on 31 December is already 1 January in Algiers, so day,
        // month and year all change. One pair of marks encloses both the day and the time.
        QCOMPARE(dayTimeText(QDateTime(QDate(2025, 12, 31), QTime(23, 30), QTimeZone::utc())),
                 DisplayTextLRI + "01/01/2026 00:30" + DisplayTextPDI);
        QCOMPARE(dayTimeText(std::nullopt), QString());
        QCOMPARE(dayTimeText(QDateTime()), QString());
    }

    // A date field takes the day as the platform does, "yyyy-MM-dd", and nothing else.
    void typedDays_data()
    {
        QTest::addColumn<QString>("typed");
        // An optional keeps a refusal apart from an accepted text: the rows without a value expect
        // std::nullopt.
        QTest::addColumn<std::optional<QString>>("iso");
        QTest::newRow("the platform's form") << "2026-03-14" << std::optional<QString>("2026-03-14");
        QTest::newRow("blanks around it") << " 2026-03-14 " << std::optional<QString>("2026-03-14");
        // A result is therefore not proof of a real day: month 13 and day 45 pass, and a caller
        // that needs a calendar date has to check it.
        QTest::newRow("the form only is checked") << "2026-13-45" << std::optional<QString>("2026-13-45");
        QTest::newRow("day first") << "14/03/2026" << std::optional<QString>();
        QTest::newRow("one-digit month and day") << "2026-3-7" << std::optional<QString>();
        QTest::newRow("dashes day first") << "14-03-2026" << std::optional<QString>();
        // Only ASCII digits count, though QChar::isDigit would accept these as well.
        QTest::newRow("arabic-indic digits") << QStringLiteral("٢٠٢٦-٠٣-١٤") << std::optional<QString>();
        // Blanks are dropped at the ends only; one between the parts makes the text fail.
        QTest::newRow("a blank inside") << "2026-03 -14" << std::optional<QString>();
        QTest::newRow("empty") << "" << std::optional<QString>();
    }
    void typedDays()
    {
        QFETCH(QString, typed);
        QFETCH(std::optional<QString>, iso);
        QCOMPARE(isoDayFromInput(typed), iso);
    }

    void listSeparator()
    {
        // U+060C is the Arabic comma; like the Latin one, it is followed by a space.
        QCOMPARE(listSep(u"ar"), QString::fromUtf8("\u060C "));
        QCOMPARE(listSep(u"fr"), QStringLiteral(", "));
        QCOMPARE(listSep(u"en"), QStringLiteral(", "));
    }

    void orderTypeLabels_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pickup en") << "en"
                                   << "PICKUP"
                                   << "Pickup";
        QTest::newRow("table fr") << "fr"
                                  << "TABLE"
                                  << "Sur table";
        QTest::newRow("delivery ar") << "ar"
                                     << "DELIVERY"
                                     << "توصيل";
        QTest::newRow("pickup fr") << "fr"
                                   << "PICKUP"
                                   << "À emporter";
        QTest::newRow("table ar") << "ar"
                                  << "TABLE"
                                  << "من الطاولة";
        // Arabic is the fallback here, not English: "de" has no labels of its own.
        QTest::newRow("other language reads arabic") << "de"
                                                     << "PICKUP"
                                                     << "استلام";
        // A code without a label comes back as it is, so the result is not empty.
        QTest::newRow("unknown code unchanged") << "en"
                                                << "DRIVE_THRU"
                                                << "DRIVE_THRU";
        QTest::newRow("codes are case-sensitive") << "en"
                                                  << "pickup"
                                                  << "pickup";
    }
    void orderTypeLabels()
    {
        QFETCH(QString, language);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        QCOMPARE(typeLabel(language, code), expected);
    }
};

QTEST_GUILESS_MAIN(DisplayTextTest)
#include "display_text_test.moc"
