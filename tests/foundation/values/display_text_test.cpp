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
    void initTestCase()
    {
        // Digits and hours must not follow the machine's locale.
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    }

    void timesAreAsciiAndIsolated()
    {
        const QDateTime morning(QDate(2024, 3, 7), QTime(9, 5));
        QCOMPARE(clock(morning), DisplayTextLRI + "09:05" + DisplayTextPDI);
        QCOMPARE(dateTimeText(morning), DisplayTextLRI + "07/03 09:05" + DisplayTextPDI);
        QCOMPARE(clock(QDateTime(QDate(2024, 12, 31), QTime(23, 59))), DisplayTextLRI + "23:59" + DisplayTextPDI);
        // Times travel in UTC and are shown on the machine's clock (Algiers: UTC+1, so past midnight).
        qputenv("TZ", "Africa/Algiers");
        tzset();
        const QDateTime utc(QDate(2024, 3, 7), QTime(23, 30), QTimeZone::utc());
        QCOMPARE(clock(utc), DisplayTextLRI + "00:30" + DisplayTextPDI);
        QCOMPARE(dateTimeText(utc), DisplayTextLRI + "08/03 00:30" + DisplayTextPDI);
    }

    void noTimeGivesEmptyText()
    {
        QCOMPARE(clock(std::nullopt), QString());
        QCOMPARE(dateTimeText(std::nullopt), QString());
        QCOMPARE(clock(QDateTime()), QString());
    }

    void listSeparator()
    {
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
        QTest::newRow("other language reads arabic") << "de"
                                                     << "PICKUP"
                                                     << "استلام";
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
