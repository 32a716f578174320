#include "velmora_restaurant/counter/l10n/pos_strings.h"

#include "tests/support/text_table_check.h"

#include <QSet>
#include <QtTest>

#include <stdexcept>

using namespace velmora;

namespace {

const QString lri = QStringLiteral("\u2066");
const QString pdi = QStringLiteral("\u2069");

} // namespace

class PosStringsTest : public QObject
{
    Q_OBJECT

private slots:
    // The whole table: distinct keys, a text in every column, and the same placeholders in the
    // three languages (a translation that drops or renames one would print a raw "{n}").
    void everyKeyHasThreeTextsWithTheSamePlaceholders() { test::verifyTextTable(PosStrings::table()); }

    void columnFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ar") << "ar" << QStringLiteral("تخفيض");
        QTest::newRow("unknown") << "de" << QStringLiteral("تخفيض");
        QTest::newRow("empty") << "" << QStringLiteral("تخفيض");
        QTest::newRow("fr") << "fr" << QStringLiteral("Remise");
        QTest::newRow("en") << "en" << QStringLiteral("Discount");
    }

    void columnFollowsTheLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        QCOMPARE(PosStrings{code}(u"discount"), expected);
    }

    void fillsPlaceholders_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("key");
        QTest::addColumn<PosStrings::Args>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("hash number isolated together")
            << "en"
            << "order_n" << PosStrings::Args{{"n", "12"}} << QStringLiteral("Order ") + lri + "#12" + pdi;
        QTest::newRow("arabic hash number")
            << "ar"
            << "order_n" << PosStrings::Args{{"n", "12"}} << QStringLiteral("الطلب ") + lri + "#12" + pdi;
        QTest::newRow("digits isolated") << "en"
                                         << "table_n" << PosStrings::Args{{"t", "12"}}
                                         << QStringLiteral("Table ") + lri + "12" + pdi;
        QTest::newRow("zero is digits") << "en"
                                        << "table_n" << PosStrings::Args{{"t", "0"}}
                                        << QStringLiteral("Table ") + lri + "0" + pdi;
        QTest::newRow("label with a letter")
            << "en"
            << "table_n" << PosStrings::Args{{"t", "A3"}} << QStringLiteral("Table A3");
        QTest::newRow("arabic-indic digits plain")
            << "en"
            << "table_n" << PosStrings::Args{{"t", QStringLiteral("١٢")}} << QStringLiteral("Table ١٢");
        QTest::newRow("empty value plain") << "en"
                                           << "table_n" << PosStrings::Args{{"t", ""}} << QStringLiteral("Table ");
        QTest::newRow("formatted amount unchanged")
            << "en"
            << "change_due" << PosStrings::Args{{"a", QStringLiteral("1 500,50 DA")}}
            << QStringLiteral("Change due: 1 500,50 DA");
        QTest::newRow("missing value kept")
            << "en"
            << "resume_skipped" << PosStrings::Args{} << QStringLiteral("{n} items no longer on the menu were skipped");
        QTest::newRow("two values") << "en"
                                    << "origin_staff" << PosStrings::Args{{"t", "5"}, {"n", "Karim"}}
                                    << QStringLiteral("Order from table ") + lri + "5" + pdi +
                                           QStringLiteral(", placed by: Karim");
        QTest::newRow("unknown key is itself") << "fr"
                                               << "no_such_key" << PosStrings::Args{} << QStringLiteral("no_such_key");
    }

    void fillsPlaceholders()
    {
        QFETCH(QString, code);
        QFETCH(QString, key);
        QFETCH(PosStrings::Args, args);
        QFETCH(QString, expected);
        QCOMPARE(PosStrings{code}(key, args), expected);
    }

    void plainTextCarriesNoMarks()
    {
        QCOMPARE(PosStrings{"en"}.plain(u"guest_n", {{"n", "2"}}), QStringLiteral("Guest 2"));
        QCOMPARE(PosStrings{"fr"}.plain(u"order_n", {{"n", "7"}}), QStringLiteral("Commande #7"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, PosStrings{"en"}.plain(u"no_such_key"));
    }
};

QTEST_GUILESS_MAIN(PosStringsTest)
#include "pos_strings_test.moc"
